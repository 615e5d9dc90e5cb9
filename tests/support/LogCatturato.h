#pragma once
// Captures the program log of a test: while it lives, the support user (or the user given) is logged
// in and the daily log goes to a temporary file, so that the test can read the lines the program wrote.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace zt {

class LogCatturato {
public:
    LogCatturato();
    // An office user's session instead of the support user's.
    LogCatturato(int idUtente, const QString &nomeUtente);
    ~LogCatturato(); // restores the user and the log file
    LogCatturato(const LogCatturato &) = delete;
    LogCatturato &operator=(const LogCatturato &) = delete;

    QStringList righe() const;                 // the texts of the lines, without time stamps
    bool contiene(const QString &parte) const; // some line holds the text
    int conta(const QString &parte) const;     // the lines that hold the text
    void svuota();
    QString testo() const { return righe().join('\n'); }

private:
    QTemporaryDir dir_;
    QString file_, vecchioFile_, vecchioNome_;
    int vecchioId_ = 0;
};

// The whole text of the program's current log file (time stamps included); empty when there is none.
QString TestoDelLog();

} // namespace zt
