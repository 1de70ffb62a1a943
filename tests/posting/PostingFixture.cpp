#include "PostingFixture.h"

namespace postingtest {

PostingFixture::~PostingFixture()
{
    EXPECT_TRUE(prompts.unexpected().isEmpty()) << prompts.unexpected().join(QLatin1Char('\n')).toStdString();
}

void PostingFixture::expectBooksBalance()
{
    const QStringList violations = bookViolations();
    EXPECT_TRUE(violations.isEmpty()) << violations.join(QLatin1Char('\n')).toStdString();
}

}  // namespace postingtest
