#pragma once
// Stable numeric supply-point codes (table `nuovi_pdr` of the branch database) for clients that name
// a supply point by a text. The same text always gets the same number, on every workstation. The
// reader asks for the codes of many records and resolves them together, a few statements per batch.

#include "platform/Outcome.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace importazione {

class NuoviPdr {
public:
    enum class Variante { Normale, Pirvu, GranBrolt };

    // The key of Ritorna_NuovoPdr for the installation; `vuota` true when the installation gives no
    // code at all for these values (no look-up, no message).
    static QString Chiave(const QString &azienda, const QString &pod, const QString &prog_contatore, bool &vuota);
    static QString ChiavePirvu(const QString &pod, const QString &secondo, const QString &terzo);

    // A code to be resolved later: the index to pass to Risultato(). A key that cannot be stored
    // (longer than the column, or with a character the column cannot hold) resolves to the empty text.
    int Richiedi(const QString &chiave, Variante variante = Variante::Normale);
    int InAttesa() const { return int(attesa_.size()); }
    // Looks up the pending keys, adds the missing ones and looks them up again. False when the
    // database could not be read or refused a new code (the caller stops the file).
    bool Risolvi();
    // The code of a request after Risolvi(); empty when none could be given (already reported).
    QString Risultato(int indice) const { return risultati_.value(indice); }
    // Forgets the requests once their results are read (the codes found stay known).
    void Svuota();

    // One code at once, as the four-row rule and the single callers need it. Empty, with NonRisolto()
    // true, when the database could not be read or refused the new code.
    QString Ritorna_NuovoPdr(const QString &azienda, const QString &Pod, const QString &prog_contatore);
    QString Ritorna_NuovoPdr_PIRVU(const QString &pod, const QString &secondo, const QString &terzo);
    QString Ritorna_NuovoPdr_GRAN_BROLT(const QString &pod);
    bool NonRisolto() const { return nonRisolto_; }

    static constexpr int LunghezzaMassima = 60; // the width of `pod`
    // Whether `pod` can hold the key as it is: at most 60 characters, all of the Windows code page.
    static bool Memorizzabile(const QString &chiave);

private:
    struct Richiesta {
        QString chiave;
        Variante variante;
    };
    bool cerca(const QVector<int> &indici, bool prefisso);
    platform::Outcome aggiungi(const QVector<int> &indici);
    void segnalaVuoto(Variante v);
    QString uno(const QString &chiave, Variante v);

    QVector<Richiesta> attesa_;
    QStringList risultati_;
    QHash<QString, QString> noti_[2]; // exact keys, 10-character prefixes
    bool segnalato_[3] = {false, false, false};
    bool nonRisolto_ = false;
};

} // namespace importazione
