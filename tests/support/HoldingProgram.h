#pragma once

#include <QProcess>
#include <QString>

namespace testsupport {

// Another program that holds a database file: isql on the embedded engine, attached until the object
// is destroyed. A second process that opens the file meanwhile meets the engine's lock.
//
//     HoldingProgram holder(path);
//     ASSERT_TRUE(holder.holds());
class HoldingProgram {
public:
    explicit HoldingProgram(const QString& database);
    ~HoldingProgram();
    HoldingProgram(const HoldingProgram&) = delete;
    HoldingProgram& operator=(const HoldingProgram&) = delete;

    bool holds() const { return holds_; }

private:
    QProcess process_;
    bool holds_ = false;
};

}  // namespace testsupport
