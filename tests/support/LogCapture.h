#pragma once
// The program log written to a temporary file for the life of the object (the support user is
// logged in, so the daily log is on).

#include <QString>
#include <QTemporaryDir>

namespace zt {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    QString text() const; // everything written so far
    bool contains(const QString &part) const { return text().contains(part); }

private:
    QTemporaryDir dir_;
    QString previousFile_, previousName_;
    int previousId_ = 0;
};

} // namespace zt
