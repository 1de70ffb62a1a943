#!/usr/bin/env bash
# Grants a database user of the Firebird server what Brevalo needs to work in a bookkeeping.
#
#   scripts/grant-user.sh USER DATABASE...
#
# USER      a user of the server, made by the administrator beforehand (in isql-fb, connected as
#           SYSDBA: create user ANNA password '...';). Letters, digits, "_" and "$", starting with a
#           letter; Firebird takes the name in capitals.
# DATABASE  a bookkeeping as the server reaches it, e.g. "192.168.1.10/3050:/srv/brevalo/DB/Muster AG.fdb"
#           ("/3050:" and the path on the server). Name the program folder's template "CS_BDB.FDB" too:
#           the bookkeepings and periods made from it later carry the rights (a new program version
#           brings a new template: grant it again then).
#
# In each DATABASE the user gets every right on each table and the use of each generator: all that
# opening, booking, paying, the VAT returns, the reports, the imports and exports need. Nothing else
# changes. Running it again changes nothing.
#
# It connects as the administrator: ISC_USER (SYSDBA when unset) and ISC_PASSWORD from the environment,
# or the password is asked for. It never takes the password from the command line, where other users
# of the computer could read it.
#
# Only the administrator (SYSDBA) or the owner of a bookkeeping may, whatever is granted here:
# - open a bookkeeping of an older program version for the first time: it gains the newer columns and
#   tables then, and each user gets on an added table the rights held on the other tables, so a user
#   granted here before works on afterwards without being granted again;
# - close a year ("Neue Buchungsperiode"): only they see whether someone else still works in it;
# - change the administrator's password.
# A new bookkeeping or period is a copy of the template: grant the template once, and give the user the
# right to write in the program folder's "DB" (the file system's, not Firebird's).
set -euo pipefail

fail() {
  echo "grant-user: $*" >&2
  exit 1
}

[[ $# -ge 2 ]] || fail "usage: scripts/grant-user.sh USER DATABASE..."
user=$1
shift
# The name goes into the GRANT statements as it stands: nothing but a plain identifier passes.
[[ $user =~ ^[A-Za-z][A-Za-z0-9_\$]{0,62}$ ]] || fail "\"$user\" is no plain user name (letters, digits, _ and \$)"
user=${user^^}
[[ $user != SYSDBA ]] || fail "SYSDBA has every right already"
command -v isql-fb >/dev/null || fail "isql-fb not found; install firebird3.0-utils"

export ISC_USER=${ISC_USER:-SYSDBA}
if [[ -z ${ISC_PASSWORD:-} ]]; then
  read -r -s -p "Password of $ISC_USER: " ISC_PASSWORD
  echo
  export ISC_PASSWORD
fi

# Every table and generator the bookkeeping holds, system objects left out; the names come from the
# catalogue and go quoted into the statements.
grants=$(cat <<EOF
set term ^;
execute block as
  declare object_name varchar(63);
begin
  for select trim(rdb\$relation_name) from rdb\$relations
      where coalesce(rdb\$system_flag, 0) = 0 into :object_name do
    execute statement 'grant all on "' || replace(object_name, '"', '""') || '" to $user';
  for select trim(rdb\$generator_name) from rdb\$generators
      where coalesce(rdb\$system_flag, 0) = 0 into :object_name do
    execute statement 'grant usage on generator "' || replace(object_name, '"', '""') || '" to $user';
end^
set term ;^
commit;
EOF
)

for database in "$@"; do
  output=$(printf '%s\n' "$grants" | isql-fb -q -bail "$database" 2>&1) ||
    fail "$database: ${output:-isql-fb failed}"
  echo "$database: rights granted to $user"
done
