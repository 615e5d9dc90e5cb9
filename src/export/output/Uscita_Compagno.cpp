/*
 * Looks up the companion file's path for a client key and installation, and turns a finished
 * record into that file's line. The compagni table decides the path, while ConRigaCompagno decides
 * which key gets lines built here, so PRUL on BASE has a path but no line from RigaDelCompagno.
 */
#include "export/output/Uscita_Compagno.h"

#include <QStringList>

namespace esportazione {

namespace {

constexpr qsizetype CampiPerTesk = 41;

const struct {
    const char16_t *chiave, *azienda; // an empty installation: every one
    const char *estensione, *finale;
} compagni[] = {
    {u"PRUL", u"BASE", ".txt", "_tracciato_WEJ.OUT"},
    {u"TESK_SOSTITUZIONI", u"", ".csv", "_per_TESK.csv"},
};

} // namespace

QString PercorsoCompagno(const QString &chiave, const QString &azienda, const QString &percorso)
{
    for (const auto &c : compagni) {
        const QString installazione = QString::fromUtf16(c.azienda);
        if (chiave != QString::fromUtf16(c.chiave) || (!installazione.isEmpty() && azienda.toUpper() != installazione))
            continue;
        const QString estensione = QLatin1String(c.estensione), finale = QLatin1String(c.finale);
        // For TESK_SOSTITUZIONI, "giri.csv" becomes "giri_per_TESK.csv", while "giri.txt" has no
        // ".csv" and becomes "giri.txt_per_TESK.csv".
        return percorso.contains(estensione) ? QString(percorso).replace(estensione, finale) : percorso + finale;
    }
    return {};
}

bool ConRigaCompagno(const QString &chiave)
{
    return chiave == u"TESK_SOSTITUZIONI";
}

RigaCompagno RigaDelCompagno(const QString &chiave, const QString &record, const QString &separatore)
{
    if (!ConRigaCompagno(chiave))
        return {};
    QStringList campi = record.split(separatore);
    // Passing this check also makes index 7 below valid.
    if (campi.size() < CampiPerTesk)
        return {std::nullopt, "Il record di uscita ha " + QString::number(campi.size()) +
                                  " campi, il file per TESK ne richiede almeno " + QString::number(CampiPerTesk)};
    // The meter place 18 is 99 in the client's own list.
    if (campi[7] == u"18")
        campi[7] = QStringLiteral("99");
    QString riga;
    // Fields past the 41st are dropped, and the separator follows the last kept field too.
    for (const QString &c : campi.mid(0, CampiPerTesk))
        riga += c + separatore;
    return {riga, {}};
}

} // namespace esportazione
