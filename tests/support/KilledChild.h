#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace testsupport {

// The two sides of a kill test: a child program does the work up to a point and says so, the
// test kills it there with SIGKILL and looks at what the work left.
//
//     // child, at the point:          // test:
//     testsupport::stopUntilKilled();   ASSERT_TRUE(testsupport::killWhenSaid(child, CHILD, args, "STOPPED"));

// Says "STOPPED" on standard output and waits there until the process is killed.
[[noreturn]] void stopUntilKilled();

// Starts `program` with `args`, waits until it has said `word` (at most a minute; a child that ends
// first fails) and kills it `afterMs` milliseconds later. Fails when the child was not killed
// while running; the failure carries what it said.
testing::AssertionResult killWhenSaid(QProcess& child, const QString& program, const QStringList& args,
                                      const QByteArray& word, int afterMs = 0);

// How a child ended and what it said on standard output.
struct ChildEnd {
    bool killed = false;  // by a signal, while it ran; else it ended by itself
    QByteArray said;
};

// As killWhenSaid, for a kill aimed at a time: a child that ends by itself before the kill is no
// failure, `end` tells which it was.
testing::AssertionResult killAfterSaid(QProcess& child, const QString& program, const QStringList& args,
                                       const QByteArray& word, int afterMs, ChildEnd& end);

// Starts `program` with `args` and waits until it ends (at most a minute), for a child that kills
// itself at its point.
testing::AssertionResult runToItsEnd(QProcess& child, const QString& program, const QStringList& args, ChildEnd& end);

}  // namespace testsupport
