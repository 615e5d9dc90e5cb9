/*
 * Builds the disconnection record as one string of fixed-width parts. The short form works out the
 * two change marks with the tests defined here and hands them to the long form, which a client
 * with tests of its own calls directly.
 */
#include "export/rules/Record_Distacco.h"

#include "export/rules/Regole_Comuni.h"

namespace esportazione::regole {

bool VariazioneIndirizzo(const RecordLettura &l)
{
    // The place is a number and counts as new only above zero; the two texts count as soon as they
    // are not empty.
    return !l[QStringLiteral("indirizzo_nuovo")].isEmpty() || l.Intero(QStringLiteral("locazione_nuova")) > 0 ||
           !l[QStringLiteral("Civico_Nuovo")].isEmpty();
}

bool VariazioneContatore(const RecordLettura &l)
{
    return !l[QStringLiteral("note_nuove")].isEmpty() || !l[QStringLiteral("cifre_correttore_nuove")].isEmpty();
}

QString RecordDistacco(const RecordLettura &l)
{
    return RecordDistacco(l, VariazioneIndirizzo(l), VariazioneContatore(l));
}

QString RecordDistacco(const RecordLettura &l, bool variazioneIndirizzo, bool variazioneContatore)
{
    // The widths are 1 + 11 + 8 + 8 + 2 + 30 + 4 + 1 + 1 = 66. Note codes 0 and 1 are sent as an
    // empty code.
    const QString segn1 = l[QStringLiteral("segn1")];
    return QLatin1Char('P') + Car(l[QStringLiteral("extra")], 100, 11) + Riempi(l[QStringLiteral("lettura")], "N", 8) +
           FormatoData(l[QStringLiteral("data_lettura")], QStringLiteral("ddMMyyyy")).left(8) +
           Riempi(segn1 != u"1" && segn1 != u"0" ? segn1 : QString(), "SD", 2) + Spazi(30) +
           FormatoOra(l[QStringLiteral("ora_lettura")], QStringLiteral("HHmm")).left(4) +
           (variazioneIndirizzo ? QLatin1Char('*') : QLatin1Char(' ')) +
           (variazioneContatore ? QLatin1Char('*') : QLatin1Char(' '));
}

} // namespace esportazione::regole
