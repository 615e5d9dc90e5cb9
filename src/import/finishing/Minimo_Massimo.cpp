/*
 * Works out the lowest and highest reading expected for a meter and writes them on the staged
 * rows, with 0 and 99999999 where the data do not allow a limit. MinimoMassimo and
 * MinimoMassimoDaExtra compute one row without touching the database, the first from consumption
 * and previous reading, the second from fixed positions of the raw record. The two Crea functions
 * name the columns in a Richiesta and hand Riscrivi a callback around one of them. The values
 * returned must follow the order of the columns in scritte.
 */
#include "import/finishing/Minimo_Massimo.h"

#include "import/finishing/Riscrittura_Righe.h"
#include "import/separators/Separatori_Indirizzi.h"
#include "shared/Interruzioni.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/main_prg_Messaggi.h"

#include <QHash>
#include <cmath>

namespace Fuzioni {

namespace {

const QString nessunMinimo = QStringLiteral("0");
const QString nessunMassimo = QStringLiteral("99999999");

// How a client's consumption figure reads and how wide its band is.
struct Percentuali {
    bool annuale; // the figure is yearly: a day's consumption is a 365th of it
    double minimo, massimo;
};

Percentuali percentuali(const QString &chiave)
{
    static const QHash<QString, Percentuali> clienti{
        {"CENTRO_GOSTRA_SERVIZI2017", {true, 0.5, 1.5}},
        {"ACQUETORSIE", {true, 0.5, 1.5}},
        {"ACQUE_DEL_DORSEDO", {true, 0.3, 1.3}},
    };
    // A client not listed has a daily figure and a band from half to one and a half times the
    // expected consumption.
    return clienti.value(chiave, {false, 0.5, 1.5});
}

QString intero(double x)
{
    // The cast matters: QString::number on a double would write 1234567 as 1.23457e+06.
    return QString::number(static_cast<qlonglong>(std::trunc(x)));
}

QDate aaaammgg(const QString &d)
{
    // Another length, or an impossible day such as 30 February, gives an invalid date, which the
    // caller tests.
    return IsIntero(d) && d.size() == 8 ? QDate(d.left(4).toInt(), d.mid(4, 2).toInt(), d.right(2).toInt()) : QDate();
}

QString campo(const QString &r, int da, int a, bool consumo = false)
{
    // Positions count from 1 and include both ends: 7 to 14 is eight characters. Consumption
    // fields may use a decimal comma, turned into a point before the numeric checks.
    QString c = r.mid(da - 1, a - da + 1).trimmed();
    if (consumo)
        c.replace(u',', u'.');
    return c;
}

} // namespace

QStringList MinimoMassimo(const QString &chiave, const QString &consumo, const QString &precedente,
                          const QString &data_precedente, const QDate &oggi)
{
    const QDate d = ValoreData(data_precedente);
    if (!d.isValid() || !IsNumeric(consumo))
        return {nessunMinimo, nessunMassimo};
    const Percentuali p = percentuali(chiave);
    const double q = ValoreIniziale(consumo) / (p.annuale ? 365.0 : 1.0);
    // The expected consumption is truncated before the percentages apply. A daily figure of 2 over
    // 30 days gives 60, so a reading of 1000 with factors 0.5 and 1.5 gives 1030 to 1090. A yearly
    // figure of 730 gives the same.
    const double atteso = std::trunc(double(d.daysTo(oggi)) * q);
    const double prec = ValoreIniziale(precedente);
    const QString minimo = intero(prec + p.minimo * atteso), massimo = intero(prec + p.massimo * atteso);
    // Zero consumption, or a previous reading taken today, would leave a band of a single value;
    // the open band is returned instead.
    if (minimo == massimo)
        return {nessunMinimo, nessunMassimo};
    return {minimo, massimo};
}

QStringList MinimoMassimoDaExtra(const QString &chiave, const QString &extra, const QString &indirizzo)
{
    // The length asked for lies beyond position 377, the last one read below.
    const QString r = RiempiCampo(extra, "SD", 500);
    QString minimo = nessunMinimo, massimo = nessunMassimo;
    if (chiave == "NORB") {
        const QString d1 = campo(r, 7, 14), d2 = campo(r, 15, 22), prec = campo(r, 25, 31);
        const QString cmin = campo(r, 40, 46, true), cmax = campo(r, 47, 53, true);
        const QDate da = aaaammgg(d1), a = aaaammgg(d2);
        if (da.isValid() && a.isValid() && IsNumeric(prec)) {
            // The limits are daily rates here: over 30 days, 1.5 and 4 on a reading of 1000 give
            // 1045 and 1120. Each limit is judged alone, so a bad one stays open without affecting
            // the other.
            const double giorni = double(da.daysTo(a)), p = ValoreTesto(prec);
            if (IsNumeric(cmin))
                minimo = intero(p + giorni * ValoreTesto(cmin));
            if (IsNumeric(cmax))
                massimo = intero(p + giorni * ValoreTesto(cmax));
        }
        const PartiMarcatori m = DividiConMarcatori(indirizzo, false);
        return {minimo, massimo, m.indirizzo, m.civico, m.barrato, m.scala};
    }
    // The other keys carry the period's totals.
    const double prec = ValoreIniziale(campo(r, 336, 349));
    // These are added as they stand, with no count of days: a total of 50 on a reading of 1000
    // gives 1050.
    const QString cmin = campo(r, 350, 363, true), cmax = campo(r, 364, 377, true);
    if (IsNumeric(cmin))
        minimo = intero(ValoreTesto(cmin) + prec);
    if (IsNumeric(cmax))
        massimo = intero(ValoreTesto(cmax) + prec);
    return {minimo, massimo};
}

void CreaMinimoMassimo(const QString &tabella, const QString &filtro, Avanzamento *bar)
{
    riscrittura::Richiesta r;
    r.tabella = tabella;
    r.filtro = filtro;
    // The callback reads these columns by position, v[0] to v[3], so the order here and there must
    // change together.
    r.lette = {"appalto_id", "consumo_annuo", "lettura_precedente_ente", "data_lettura_precedente_ente"};
    r.scritte = {"letmin", "letmax"};
    r.chiave = "pdr";
    r.filtroScrittura = filtro;
    // Taken once, so a run that passes midnight projects all rows to the same day.
    const QDate oggi = QDate::currentDate();
    try {
        riscrittura::Riscrivi(
            r,
            [&](const QStringList &v) -> std::optional<QStringList> {
                // The key of the row's own contract.
                const int appalto = v[0].toInt();
                if (appalto < 0 || appalto > 200)
                    throw interruzioni::Guasto{"appalto fuori intervallo (" + v[0] + ")"};
                const QString chiave = TabellaAppalti[size_t(appalto)].ente_nome.toUpper();
                return MinimoMassimo(chiave, v[1], v[2], v[3], oggi);
            },
            bar);
    } catch (const interruzioni::Guasto &e) {
        // The operator is told and the error stops here; the caller gets no sign of it.
        main_prg::MostraPassoFallito("Errore",
                                     "Errore nella funzione di creazione Minimo e Massimo \n[" + e.descrizione + "]");
    }
}

void CreaMinimoMassimoEIndirizzo(const QString &tabella, const QString &chiave, const QString &filtro, Avanzamento *bar)
{
    riscrittura::Richiesta r;
    r.tabella = tabella;
    r.filtro = filtro;
    r.lette = {"extra", "indirizzo"};
    r.scritte = {"letmin", "letmax"};
    // The same key test decides in MinimoMassimoDaExtra whether six values or two come back, so
    // both must stay in step. The key is expected in upper case.
    if (chiave == "NORB")
        r.scritte << QStringList{"indirizzo", "civico", "barrato", "scala"};
    r.chiave = "pdr";
    r.filtroScrittura = filtro;
    try {
        riscrittura::Riscrivi(
            r, [&](const QStringList &v) { return MinimoMassimoDaExtra(chiave, v[0], v[1]); }, bar);
    } catch (const interruzioni::Guasto &e) {
        main_prg::MostraPassoFallito(
            "Errore", "Errore nella funzione di creazione Minimo e Massimo NORB. IMPORTAZIONE ANNULLATA \n[" +
                          e.descrizione + "]");
        // The import's own failure path, not the end of the program.
        throw;
    }
}

} // namespace Fuzioni
