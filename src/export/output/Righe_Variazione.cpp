/*
 * Builds the extra rows that follow an exported fixed-width record when marker positions in it
 * hold a star. RigheVariazione maps the client to a group, the record's first character then
 * decides which positions are tested, and each marker found adds one row made from the reading.
 * Only the location row needs the lookups of location codes, and they run only when its marker is
 * set. Its layout depends on group, client and record type.
 */
#include "export/output/Righe_Variazione.h"

#include "export/rules/Regola.h"
#include "shared/database/MySql_Localita.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

namespace esportazione {

namespace {

enum class Gruppo { Nessuno, Gruvo, Sormelvinata, Drula };

Gruppo gruppo(const QString &chiave)
{
    if (chiave == u"GRUVO_SVILUPPO")
        return Gruppo::Gruvo;
    static const QStringList sormelvinata = {"SORMELVINATA",
                                             "SORMELVINATA_2023",
                                             "TRESK_SERVIZI",
                                             "TRESK_SERVIZI_2023",
                                             "TRESK_SERVIZI_2023_BRINZO",
                                             "TRESK_SERVIZI_2023_JUQ",
                                             "ZJ"};
    if (sormelvinata.contains(chiave))
        return Gruppo::Sormelvinata;
    return chiave == u"DRULA" ? Gruppo::Drula : Gruppo::Nessuno;
}

QString sd(const QString &v, int larghezza)
{
    return Fuzioni::RiempiCampo(v, QStringLiteral("SD"), larghezza);
}

QString spazi(int n)
{
    return QString(n, ' ');
}

// Latitude and longitude "0" or "-1,0" are not a position.
QString coordinata(const QString &v)
{
    return v == u"0" || v == u"-1,0" ? QString() : v;
}

// The `locazioni` row of the client with this id: its code or its description.
QString locazione(const QString &id, int enteId, const char *colonna)
{
    // A column name cannot be a bound parameter, so it is joined to the text; the calls in this
    // file pass the literals codice and descrizione.
    const MySql::Recordset rs = LeggiPerRecord(
        1, QStringLiteral("select ") + QLatin1String(colonna) + " from locazioni where id=? and ente_id=? limit 1",
        {id, enteId}, QStringLiteral("lettura locazione per riga di variazione"));
    return rs.Eof() ? QString() : rs.Txt(QLatin1String(colonna));
}

QString codiceLocazione(const RecordLettura &l, const QString &chiave, int appaltoId, int enteId, bool tipoL)
{
    const QString nuova = Fuzioni::Trim(l[QStringLiteral("locazione_nuova")]);
    const bool conNuova = !nuova.isEmpty() && nuova != u"0";
    QString codice;
    // For SORMELVINATA_2023 an L record carries the code from locazioni, empty if there is no new
    // location; a P record takes the description when one is found and otherwise keeps the coded
    // value.
    if (chiave == u"SORMELVINATA_2023" && tipoL) {
        codice = conNuova ? locazione(nuova, enteId, "codice") : QString();
    } else {
        codice = MySql::Get_locazione_codificata(appaltoId, l[QStringLiteral("locazione_nuova")], QStringLiteral("<"));
        if (chiave == u"SORMELVINATA_2023" && conNuova)
            if (const QString d = locazione(nuova, enteId, "descrizione"); !d.isEmpty())
                codice = d;
    }
    return codice == u"0" ? QString() : codice;
}

QString rigaLocazioneBreve(const RecordLettura &l, const QString &codice)
{
    // The widths add up to 336: 1 + 60 + 4 + 150 + 44 + 4 + 73. DRULA's extra character makes 337.
    return "E" + spazi(60) + sd(codice, 4) + spazi(150) + sd(l[QStringLiteral("indirizzo_nuovo")], 44) +
           sd(l[QStringLiteral("civico_nuovo")], 4) + spazi(73);
}

QString rigaLocazioneLunga(const RecordLettura &l, const QString &codice, const QString &chiave)
{
    const bool conNote = chiave == u"TRESK_SERVIZI_2023" || chiave == u"TRESK_SERVIZI_2023_BRINZO" ||
                         chiave == u"TRESK_SERVIZI_2023_JUQ";
    // The widths add up to 338. The address starts at offset 215 as in the short row, but the
    // house number takes 5 characters, and coordinates and accessibility follow. Clients without
    // notes get blanks of the same width, so the later fields do not move.
    return "E" + (conNote ? sd(l[QStringLiteral("nota")].left(60), 60) : spazi(60)) + sd(codice, 4) +
           (conNote ? sd(l[QStringLiteral("note_nuove")].left(150), 150) : spazi(150)) +
           sd(l[QStringLiteral("indirizzo_nuovo")], 44) + sd(l[QStringLiteral("civico_nuovo")], 5) + spazi(13) +
           sd(coordinata(l[QStringLiteral("latitudine")]), 30) + sd(coordinata(l[QStringLiteral("longitudine")]), 30) +
           sd(l[QStringLiteral("acc_nuova")], 1);
}

QString rigaNote(const RecordLettura &l)
{
    return "C" + sd(l[QStringLiteral("note_nuove")].left(60), 60) + spazi(5) +
           Fuzioni::RiempiCampo(l[QStringLiteral("cifre_nuove")], QStringLiteral("N"), 2) + spazi(2);
}

} // namespace

bool ConRigheVariazione(const QString &chiave)
{
    return gruppo(chiave) != Gruppo::Nessuno;
}

QStringList RigheVariazione(const QString &record, const RecordLettura &l, const QString &chiave, int appaltoId,
                            int enteId)
{
    const Gruppo g = gruppo(chiave);
    const QChar tipo = record.isEmpty() ? QChar() : record[0];
    // An empty record has a null QChar as its type and so gets no rows.
    if (g == Gruppo::Nessuno || (tipo != 'L' && tipo != 'P'))
        return {};
    const bool tipoL = tipo == 'L';
    // Positions count from 1: segnato(64) reads record[63]. The length test comes first, so a
    // record that ends earlier counts as unmarked.
    auto segnato = [&](int posizione) { return record.size() >= posizione && record[posizione - 1] == '*'; };
    auto rigaLocazione = [&] {
        const QString codice = codiceLocazione(l, chiave, appaltoId, enteId, tipoL);
        if (g == Gruppo::Sormelvinata && tipoL)
            return rigaLocazioneLunga(l, codice, chiave);
        QString r = rigaLocazioneBreve(l, codice);
        if (g == Gruppo::Drula)
            r += sd(l[QStringLiteral("acc_nuova")], 1);
        return r;
    };
    QStringList righe;
    if (tipoL) {
        if (segnato(64))
            righe << rigaLocazione();
        if (segnato(65))
            righe << rigaNote(l);
        if (segnato(66))
            righe << "U" + sd(l[QStringLiteral("nota")].left(60), 60);
        if (segnato(80))
            righe << "A" + sd(l[QStringLiteral("matricola_nuova")].left(250), 250);
    } else {
        // In a P record the location and notes markers sit one position further than in an L
        // record, and there are no U or A rows.
        if (segnato(65))
            righe << rigaLocazione();
        if (segnato(66))
            righe << rigaNote(l);
    }
    return righe;
}

} // namespace esportazione
