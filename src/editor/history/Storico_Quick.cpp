/*
 * Gathers the past readings of one meter as text rows, by falling progressivo within each pass,
 * with consumption and daily average. RaccogliStorico runs up to three passes: the branch's table,
 * for some branches an external table, then the archive. ComponiIstruzione chooses the statement,
 * Raccolta filters the rows and pairs neighbours for the consumption, and RicontrollaUltima and
 * CalcolaProDie finish the whole list, in that order. Errors in the rows travel as Imprevisto and
 * leave as an Esito state, while a failed read undoes its own pass only.
 */
#include "editor/history/Storico_Quick.h"

#include "shared/readings/Fuzioni_Chiavi.h"
#include "shared/readings/Letture_InSpedizione.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace storico {

namespace {

// ---- sources -------------------------------------------------------------------------------------

// A table name from the settings goes into the statement's text: only plain names pass.
QString NomeTabella(const QString &chiave, const QString &predefinito)
{
    // Accepts one name, or two joined by a single dot: "storico" and "vecchio.storico" match,
    // "a.b.c" and "a b" do not. A refused value is logged and the default used.
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9_$]+(\\.[A-Za-z0-9_$]+)?$"));
    const QString letto =
        main_prg::LeggiImpostazione(main_prg::AppWorkstation, QStringLiteral("STORICO"), chiave, predefinito).trimmed();
    if (valido.match(letto).hasMatch())
        return letto;
    main_prg::ScriviLog("### Errore storico [ nome di tabella non valido nell'impostazione " + chiave + " ]");
    return predefinito;
}

// ---- client families --------------------------------------------------------------------------------

// Clients whose ids join the reading's client in the statement's list. A row with a condition
// applies only when that client has a contract.
struct Collegati {
    QStringList clienti;
    QString condizione;
    QStringList aggiunti;
};

// Every row that lists the client applies, not just the first. A TESK_2019 reading matches both
// TESK rows, so with all the contracts present TESK is added twice, which an IN list bears without
// repeating rows.
const QVector<Collegati> &TabellaCollegati()
{
    static const QVector<Collegati> t{
        {{"VOBY_ACQUANEW"}, {}, {"VOBY_ACQUA"}},
        {{"JYZ_GAS_2022"}, {}, {"JYZ_GAS"}},
        {{"BOVINTA_ENERGIA_2022"}, {}, {"BOVINTA_ENERGIA"}},
        {{"ACQUETORSIE"}, {}, {"CENTRO_GOSTRA_SERVIZI2017"}},
        {{"NORB2017"}, {}, {"NORB"}},
        {{"GRAN_BROLT_ACQUA_2020"}, {}, {"GRAN_BROLT_ACQUA"}},
        {{"XEV_2021"}, {}, {"XEV"}},
        {{"ILVO VASTRONE 2017"}, {}, {"ILVO VASTRONE"}},
        {{"TULB_2014", "TULB_TP"}, {}, {"TULB_TP"}},
        {{"AS_SOSTITUZIONI"}, {}, {"ACQUE_SORVANTI", "ACQUE_SORVANTI_2019"}},
        {{"ACQUE_SORVANTI_2019", "ACQUE_SORVANTI"}, {}, {"AS_SOSTITUZIONI"}},
        {{"TESK_2019", "TESK_EXT"}, "TESK_2019", {"TESK", "TESK_EXT"}},
        {{"TESK_2019", "TESK_EXT"}, "TESK_EXT", {"TESK", "TESK_2019"}},
        {{"ACQUE_GAMBRUZI_2019", "ACQUE_GAMBRUZI_2020"},
         "ACQUE_GAMBRUZI_2019",
         {"ACQUE_GAMBRUZI", "ACQUE_GAMBRUZI_2020"}},
        {{"ACQUE_GAMBRUZI_2019", "ACQUE_GAMBRUZI_2020"},
         "ACQUE_GAMBRUZI_2020",
         {"ACQUE_GAMBRUZI", "ACQUE_GAMBRUZI_2019"}},
        {{"DULM_NEW"}, {}, {"DULM", "DULM_WUQ", "DULM_2022", "DULM_2022_WUQ"}},
        {{"DULM_WUQ"}, {}, {"DULM", "DULM_NEW", "DULM_2022", "DULM_2022_WUQ"}},
        {{"DULM_2022_WUQ"}, {}, {"DULM", "DULM_NEW", "DULM_2022", "DULM_WUQ"}},
        {{"DULM_2022"}, {}, {"DULM", "DULM_NEW", "DULM_WUQ", "DULM_2022_WUQ"}},
        {{"SOMBREL_WUQ"}, {}, {"SOMBREL"}},
        {{"JEB_2020"}, {}, {"JEB"}},
        {{"KINU_2022"}, {}, {"KINU"}},
        {{"FRUSMALTE_2022"}, {}, {"FRUSMALTE"}},
        {{"MORZ_ACQUE_2022"}, {}, {"MORZ_ACQUE"}},
    };
    return t;
}

// Which rows pass the client-family filter: per group of installations, the clients listed for a
// contract client (besides the same client), and what passes for any other contract client.
enum class Altrimenti { Tutti, SoloStesso, EnteUguale };

// `clienti` is searched by the reading's client; `altrimenti` decides only when that client has no
// entry.
struct Famiglia {
    QStringList installazioni; // empty: any installation not listed before
    QVector<QPair<QString, QStringList>> clienti;
    Altrimenti altrimenti = Altrimenti::Tutti;
};

// The row without installations matches whatever reaches it, so it must stay last: a row placed
// after it would never be found.
const QVector<Famiglia> &TabellaFamiglie()
{
    static const QVector<Famiglia> t{
        {{"FRUSMALTE_GOOGLE"},
         {{"KINU_2022", {"KINU", "KINU_2022"}},
          {"MORZ_ACQUE_2022", {"MORZ_ACQUE", "MORZ_ACQUE_2022"}},
          {"FRUSMALTE_2022", {"FRUSMALTE", "FRUSMALTE_2022"}}},
         Altrimenti::Tutti},
        {{"VOBY"}, {}, Altrimenti::Tutti},
        {{"DORVASCO_LOPU"}, {{"LOPU2018", {"LOPU2014"}}}, Altrimenti::Tutti},
        {{"XZ", "XZ_TEST", "XZ_PROD"},
         {{"GRAN_BROLT_ACQUA_2020", {"GRAN_BROLT_ACQUA"}}, {"XEV_2021", {"XEV", "XEV_2021"}}},
         Altrimenti::Tutti},
        {{"TESK", "TESK_COLLAUDO"},
         {{"TESK_2019", {"TESK", "TESK_EXT"}}, {"TESK_EXT", {"TESK", "TESK_2019"}}},
         Altrimenti::Tutti},
        {{"GULVARO", "GULVARO_TEST", "GULVARO_PROD"},
         {{"AS_SOSTITUZIONI", {"ACQUE_SORVANTI", "ACQUE_SORVANTI_2019"}},
          {"ACQUE_SORVANTI", {"AS_SOSTITUZIONI", "ACQUE_SORVANTI_2019"}},
          {"ACQUE_SORVANTI_2019", {"AS_SOSTITUZIONI", "ACQUE_SORVANTI"}}},
         Altrimenti::Tutti},
        {{"DULM", "DULM_PROD", "DULM_TEST"}, {{"DULM_NEW", {"DULM", "DULM_WUQ", "DULM_2022"}}}, Altrimenti::Tutti},
        {{"WUZ"}, {{"JEB_2020", {"JEB"}}}, Altrimenti::Tutti},
        {{"DORVASCO", "DORVASCO_TEST"}, {{"TULB_TP", {"TULB_2014"}}}, Altrimenti::Tutti},
        {{"BASE"},
         {{"ACQUE_GAMBRUZI_2019", {"ACQUE_GAMBRUZI", "ACQUE_GAMBRUZI_2020"}},
          {"ACQUE_GAMBRUZI_2020", {"ACQUE_GAMBRUZI", "ACQUE_GAMBRUZI_2019"}},
          {"JYZ_GAS_2022", {"JYZ_GAS"}},
          {"ACQUETORSIE", {"CENTRO_GOSTRA_SERVIZI2017"}}},
         Altrimenti::EnteUguale},
        {{"LINEA_BULMO"},
         {{"DULM_NEW", {"DULM", "DULM_WUQ"}},
          {"DULM_WUQ", {"DULM", "DULM_NEW"}},
          {"DULM_2022", {"DULM", "DULM_NEW", "DULM_WUQ", "DULM_2022_WUQ"}},
          {"DULM_2022_WUQ", {"DULM", "DULM_NEW", "DULM_WUQ", "DULM_2022"}},
          {"SOMBREL_WUQ", {"SOMBREL"}}},
         Altrimenti::SoloStesso},
        {{}, {{"NORB2017", {"NORB"}}, {"ILVO VASTRONE 2017", {"ILVO VASTRONE"}}}, Altrimenti::SoloStesso},
    };
    return t;
}

const Famiglia &FamigliaDi(const QString &azienda)
{
    const auto &t = TabellaFamiglie();
    for (const Famiglia &f : t)
        if (f.installazioni.isEmpty() || f.installazioni.contains(azienda))
            return f;
    return t.last();
}

// The branches of installation BASE with history tables of their own.
bool SedeConStorico(const QString &sede)
{
    // ComponiIstruzione swaps the archive for an external table in these same three branches; a
    // branch added only here would read letture_archivio in its archive pass.
    static const QStringList sedi{"MESTRE", "VERONA", "VICENZA"};
    return sedi.contains(sede.toUpper());
}

// ---- one gathering --------------------------------------------------------------------------------

struct Imprevisto {
    QString descrizione;
};

const Fuzioni::RecordAppalto &Appalto(int id)
{
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(id);
    if (!a)
        throw Imprevisto{QStringLiteral("Indice non compreso nell'intervallo")};
    return *a;
}

// Rounds before the range test: 255.4 becomes 255 and passes, 256 throws.
quint8 Byte(const QString &testo)
{
    const double v = std::nearbyint(Fuzioni::ValoreNumerico(Fuzioni::TXTNUM(testo)));
    if (v < 0 || v > 255)
        throw Imprevisto{QStringLiteral("Overflow")};
    return quint8(v);
}

// Counts the characters of the written number, so a decimal mark or minus sign counts as well.
int Cifre(double valore)
{
    return int(Fuzioni::NumeroInTesto(valore).size());
}

// The reading's consumption over the older one, with the roll-over of a meter of `cifre` digits.
QString ConsumoConGiro(const QString &nuova, const QString &vecchia, quint8 cifre, bool *giro)
{
    if (giro)
        *giro = false;
    if (!Fuzioni::IsNumeric(nuova) || !Fuzioni::IsNumeric(vecchia))
        return {};
    const double n = Fuzioni::ValoreNumerico(nuova), o = Fuzioni::ValoreNumerico(vecchia);
    double consumo = n - o;
    // A fall counts as a roll-over only when the older reading fills all the digits and the new
    // one has fewer. With 5 digits, 99950 then 12 gives 100000 + 12 - 99950 = 62; 99950 then 10000
    // stays at -89950.
    if (consumo < 0 && cifre > 0 && Cifre(n) < cifre && Cifre(o) == cifre) {
        consumo = std::pow(10.0, cifre) + n - o;
        if (giro)
            *giro = true;
    }
    return Fuzioni::NumeroInTesto(consumo);
}

// Shared by the statements, so that both halves of the UNION ALL line up. The pdp column is
// selected only where the contract uses it; passaFiltri and riga read it under the same flag.
QString Colonne(bool gestionePdp)
{
    return QStringLiteral("progressivo, pdr, ") + (gestionePdp ? QStringLiteral("pdp, ") : QString()) +
           QStringLiteral("codice_utente, matricola, appalto_id, id, data_lettura, lettura, flag, cifre, segn1, "
                          "segn2, segn3, terminale, codice_ente");
}

// Takes only integers, so its text can go into the statement unbound. An empty list would give "IN
// ()"; during a gathering ListaEnti returns at least one id, because Appalto has already thrown
// for an unknown contract.
QString ListaSql(const QList<int> &enti)
{
    QStringList t;
    for (int e : enti)
        t << QString::number(e);
    return t.join(',');
}

// A value of the reading compared with a numeric column: a whole number is bound as one, so that a
// long code is not compared through a double.
QVariant ValoreCodice(const QString &testo)
{
    const QString t = testo.trimmed();
    if (Fuzioni::IsIntero(t) && !t.startsWith('-'))
        return QVariant(t.toULongLong());
    return QVariant(t);
}

QVariant ValoreMatricola(const QString &matricola)
{
    return QVariant(qulonglong(std::max(0.0, std::floor(Fuzioni::ValoreIniziale(matricola)))));
}

// State of one gathering, kept over its passes. RaccogliStorico builds it as an aggregate, so the
// order of the first six members matters, and the three references must outlive it.
struct Raccolta {
    const Contesto &c;
    const Filtri &f;
    const Fuzioni::RecordAppalto &appalto;
    // Each is filled by the first row that has a value and kept over the passes, so archive rows
    // must agree with the branch's.
    std::array<QString, 4> riferimenti; // codut, pdr, pdp, matricola
    // Once true, blocco no longer applies the family filter.
    bool esternoFatto = false;
    QVector<QStringList> righe;

    // A filter starts with nothing to compare with and takes its value from the rows themselves.
    // With the codut filter on, the values A1, empty, A2, A1 keep the first and the last. This
    // runs before the date check in blocco, so a row without a date can still set a reference.
    bool passaFiltri(const MySql::Recordset &rs)
    {
        const std::array<bool, 4> accesi{f.codut, f.pdr, f.pdp && appalto.flag_gestione_pdp, f.matricola};
        const std::array<QString, 4> valori{
            rs.Txt("codice_utente"), Fuzioni::TXTPDR(rs.Field("pdr")),
            appalto.flag_gestione_pdp ? rs.Txt("pdp") : QString(),
            Fuzioni::NumeroInTesto(std::floor(Fuzioni::ValoreIniziale(rs.Txt("matricola"))))};
        for (size_t i = 0; i < 4; ++i) {
            if (!accesi[i])
                continue;
            if (riferimenti[i].isEmpty())
                riferimenti[i] = valori[i];
            else if (valori[i] != riferimenti[i])
                return false;
        }
        return true;
    }

    // The cells must stand in the order of the column constants. Consumption and daily average
    // start empty, since they need the next older row.
    QStringList riga(const MySql::Recordset &rs) const
    {
        QStringList r;
        r.reserve(NumeroColonne);
        const QString terminale = rs.Txt("terminale");
        r << rs.Txt("progressivo") << rs.Txt("id") << rs.Txt("data_lettura").replace('-', '/') << rs.Txt("cifre")
          << rs.Txt("lettura") << QString() << QString() << rs.Txt("flag") << rs.Txt("segn1") << rs.Txt("segn2")
          << (Fuzioni::IsNumeric(terminale) ? terminale + " - " + Fuzioni::GetNomeLetturista(terminale) : terminale)
          << (appalto.flag_gestione_pdp ? rs.Txt("pdp") : Fuzioni::TXTPDR(rs.Field("pdr"))) << rs.Txt("codice_utente")
          << rs.Txt("matricola") << QString();
        return r;
    }

    // A pass reads its rows block after block; the consumption pairs each row with the next one of
    // the same pass, across blocks too.
    qsizetype primaDellaPassata = 0;
    // Counts rows before any filter, so 0 means that the statement found nothing.
    qint64 lette = 0;

    void inizioPassata()
    {
        primaDellaPassata = righe.size();
        lette = 0;
    }

    // Rows of a pass that failed halfway are not part of the history.
    void annullaPassata() { righe.resize(primaDellaPassata); }

    // Expects the newest row first. When an older row arrives, the one before it gets its
    // consumption: readings 150, 120, 100 give 30 and 20, and the last row stays empty. Pairs
    // never span two passes, because only rows from primaDellaPassata on are counted.
    void blocco(MySql::Recordset &rs)
    {
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            ++lette;
            if (!esternoFatto) {
                bool errore = false;
                if (!PassaFamiglia(c, rs.Txt("appalto_id"), rs.Txt("codice_ente"), &errore)) {
                    if (errore)
                        throw Imprevisto{QStringLiteral("Indice non compreso nell'intervallo")};
                    continue;
                }
            }
            if (!passaFiltri(rs))
                continue;
            if (Fuzioni::Trim(rs.Txt("data_lettura")).isEmpty())
                continue;
            righe << riga(rs);
            if (righe.size() - primaDellaPassata >= 2) {
                QStringList &nuova = righe[righe.size() - 2];
                const QStringList &vecchia = righe.last();
                bool errore = false;
                // The roll-over is judged by the digits of the older row; RicontrollaUltima later
                // redoes the first pair with the newer row's digits.
                nuova[cConsumo] = Consumo(nuova[cLettura], vecchia[cLettura], vecchia[cCifre], &errore);
                if (errore)
                    throw Imprevisto{QStringLiteral("Overflow")};
            }
        }
    }

    // One pass over a statement's rows, read forward. An error of the rows (Imprevisto) stops the
    // read and comes out once the driver has let the statement go.
    bool passata(const QString &sql, const QVariantList &valori)
    {
        inizioPassata();
        std::optional<Imprevisto> guasto;
        const bool ok = MySql::LeggiAvanti(1, sql, valori, QStringLiteral("Storico"), [&](MySql::Recordset &rs) {
            try {
                blocco(rs);
                return true;
            } catch (const Imprevisto &e) {
                guasto = e;
                return false;
            }
        });
        // An Imprevisto leaves the pass's rows in `righe`, while a failed read removes them below.
        if (guasto)
            throw *guasto;
        if (!ok)
            annullaPassata();
        return ok;
    }
};

// The history table of the branch's own, read once after the first pass (installation BASE).
QString TabellaEsterna(const Contesto &c, const Sorgenti &s)
{
    // Padova and any other branch not named here get an empty name, and RaccogliStorico then reads
    // no external table.
    const QString sede = c.sedeNome.toUpper();
    if (sede == "DUVODO")
        return s.esternaDuvodo;
    if (sede == "MESTRE")
        return s.esternaMestre;
    if (sede == "VICENZA")
        return s.esternaVicenza;
    return {};
}

// The branch names are compared in exact case, unlike in TabellaEsterna. Verona is not in the
// list: its external table is read in the archive pass.
bool PassoEsterno(const Contesto &c)
{
    static const QStringList sedi{"Padova", "Duvodo", "Mestre", "Vicenza"};
    return c.azienda == "BASE" && c.sogliaArchivio > 0 && sedi.contains(c.sedeNome);
}

// VESK, VOBY and the three BASE branches have an archive pass whatever the threshold; the others
// need sogliaArchivio above 0.
bool PassataArchivio(const Contesto &c)
{
    return c.azienda == "VESK" || c.azienda == "VOBY" || (c.azienda == "BASE" && SedeConStorico(c.sedeNome)) ||
           c.sogliaArchivio > 0;
}

} // namespace

Sorgenti SorgentiDaImpostazioni()
{
    Sorgenti s;
    s.esternaVembo = NomeTabella("tabella_esterna_vembo", s.esternaVembo);
    s.archivioVoby = NomeTabella("archivio_voby", s.archivioVoby);
    s.archivioVesk = NomeTabella("archivio_vesk", s.archivioVesk);
    s.esternaDuvodo = NomeTabella("tabella_esterna_duvodo", s.esternaDuvodo);
    s.esternaMestre = NomeTabella("tabella_esterna_mestre", s.esternaMestre);
    s.esternaVerona = NomeTabella("tabella_esterna_verona", s.esternaVerona);
    s.esternaVicenza = NomeTabella("tabella_esterna_vicenza", s.esternaVicenza);
    const QString lavorazioni =
        main_prg::LeggiImpostazione(main_prg::AppWorkstation, "STORICO", "lavorazioni_mulvo", QString());
    if (!lavorazioni.trimmed().isEmpty()) {
        QList<int> l;
        // Parts that are not positive whole numbers are skipped: "12, x, -3, 40" gives 12 and 40.
        // If nothing is left, the initial list stays.
        for (const QString &p : lavorazioni.split(',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int n = p.trimmed().toInt(&ok);
            if (ok && n > 0)
                l << n;
        }
        if (!l.isEmpty())
            s.lavorazioniMulvo = l;
    }
    return s;
}

QString ChiaveColonna(int colonna, bool gestionePdp)
{
    static const QStringList chiavi{"progressivo", "id",     "data",  "cifre",     "lettura",
                                    "consumo",     "prodie", "flag",  QString(),   QString(),
                                    "indirizzo",   "pdr",    "codut", "matricola", QString()};
    if (colonna == cPdr)
        return gestionePdp ? QStringLiteral("pdp") : QStringLiteral("pdr");
    return chiavi.value(colonna);
}

// The reading's own client comes first, then the ids of the linked clients that have a contract.
// U7U finds its own client by the name in enteRiga instead of through the contract. An unknown
// contract gives an empty list.
QList<int> ListaEnti(const Contesto &c)
{
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(c.appaltoId);
    if (!a)
        return {};
    QList<int> enti{c.azienda == "U7U" ? int(Fuzioni::GetAppaltoIdDaNome(c.enteRiga)) : int(a->ente_id)};
    const QString cliente = a->ente_nome.toUpper();
    for (const Collegati &r : TabellaCollegati()) {
        if (!r.clienti.contains(cliente))
            continue;
        if (!r.condizione.isEmpty() && Fuzioni::GetAppaltoIdDaNome(r.condizione) <= 0)
            continue;
        for (const QString &nome : r.aggiunti)
            if (const int id = Fuzioni::GetAppaltoIdDaNome(nome); id > 0)
                enti << id;
    }
    return enti;
}

// The first branch that fits decides, so the order of the tests is part of the rule: the unique
// key goes before the serial number, the pdp and the pdr. An unknown contract is treated as an
// empty record.
Istruzione ComponiIstruzione(const Contesto &c, const Sorgenti &s, const QList<int> &entiLista, bool archivio,
                             const Filtri &f)
{
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(c.appaltoId);
    const Fuzioni::RecordAppalto vuoto;
    const Fuzioni::RecordAppalto &app = a ? *a : vuoto;
    const QString cliente = app.ente_nome.toUpper();
    const QString colonne = Colonne(app.flag_gestione_pdp);
    const QString stati = QStringLiteral("stato IN ('LET','SPE')");
    const QString ente = QString::number(app.ente_id);

    QString tabella = QStringLiteral("letture");
    QList<int> enti = entiLista;
    if (archivio) {
        if (c.azienda == "VOBY") {
            tabella = s.archivioVoby;
            // Only a list of exactly 1 and 5 is changed, to 1 and 52. `lista` must therefore be
            // built after this block.
            if (enti.size() == 2 && enti.contains(1) && enti.contains(5))
                enti[enti.indexOf(5)] = 52;
        } else if (c.azienda == "VESK") {
            tabella = s.archivioVesk;
        } else if (c.azienda == "BASE" && c.sedeNome.toUpper() == "MESTRE") {
            tabella = s.esternaMestre;
        } else if (c.azienda == "BASE" && c.sedeNome.toUpper() == "VERONA") {
            tabella = s.esternaVerona;
        } else if (c.azienda == "BASE" && c.sedeNome.toUpper() == "VICENZA") {
            tabella = s.esternaVicenza;
        } else {
            tabella = QStringLiteral("letture_archivio");
        }
    }
    const QString lista = ListaSql(enti);
    // A reading of the branch that an export run has taken is SEL, as every reader shows it.
    const QString statiTabella = tabella == u"letture" && letture_spedizione::InCorso()
                                     ? stati + " AND " + letture_spedizione::StatoVisto() + " IN ('LET','SPE')"
                                     : stati;
    // LIMIT 8 acts in the database, before passaFiltri and the family filter, so fewer than eight
    // rows can be left. Searches that cast the serial number to a number go without it.
    auto semplice = [&](const QString &condizione, QVariantList valori, bool limite) {
        return Istruzione{"SELECT " + colonne + " FROM " + tabella + " WHERE " + condizione + " AND " + statiTabella +
                              " ORDER BY progressivo DESC" + (limite ? QStringLiteral(" LIMIT 8") : QString()),
                          std::move(valori)};
    };
    // The branch's rows combined with those of the installation's external history table.
    auto combinata = [&](const QString &condizione, const QString &condizioneEsterna, const QVariant &valore) {
        return Istruzione{"SELECT * FROM (SELECT " + colonne + " FROM " + tabella + " WHERE " + condizione + " AND " +
                              statiTabella + " UNION ALL SELECT " + colonne + " FROM " + s.esternaVembo + " WHERE " +
                              condizioneEsterna + " AND " + stati + ") storico ORDER BY progressivo DESC LIMIT 8",
                          {valore, valore}};
    };
    const QString chiave = c.chiaveUnivoca.trimmed();
    // A key of 0 or empty names no meter: it would list every other reading that lacks one.
    const auto su = [](const QString &colonna) { return colonna + " = ? AND " + Fuzioni::ChiaveValida(colonna); };
    const QString matricolaNumero = QStringLiteral("CAST(matricola AS UNSIGNED)");

    // These two installations search by the unique key or, without one, by the serial number as it
    // stands, and never by pdr.
    if (c.azienda == "GULVARO_PROD" || c.azienda == "GULVARO_TEST") {
        if (!Fuzioni::ChiaveAssente(chiave))
            return semplice("codice_ente = " + ente + " AND chiave_univoca = ?", {chiave}, true);
        return semplice("codice_ente IN (" + lista + ") AND " + su("matricola"), {c.matricola}, true);
    }
    // With a unique key only the reading's own client is searched; the linked ones are left out.
    if (!Fuzioni::ChiaveAssente(chiave)) {
        if (c.azienda == "VEMBO" && !app.flag_gestione_pdp)
            return combinata("codice_ente = " + ente + " AND chiave_univoca = ?", "chiave_univoca = ?", chiave);
        return semplice("codice_ente = " + ente + " AND chiave_univoca = ?", {chiave}, true);
    }
    if (c.azienda == "MULVO" && f.matricola && cliente == "BRUMEZ_EX_DORBANEX")
        return semplice("progressivo IN (" + ListaSql(s.lavorazioniMulvo) + ") AND " + su(matricolaNumero),
                        {ValoreMatricola(c.matricola)}, false);
    if (c.azienda == "GALZO" && (cliente == "MURTEVLO" || cliente == "IVU"))
        return semplice("codice_ente = " + ente + " AND " + su(matricolaNumero), {ValoreMatricola(c.matricola)}, false);
    // The values are bound in the order of the question marks: pdr first, then serial number.
    if (c.azienda == "MULVO" && cliente == "UFE" && app.fornitura_tipo == "M")
        return semplice("codice_ente = " + ente + " AND " + su("pdr") + " AND " + su(matricolaNumero),
                        {ValoreCodice(c.pdr), ValoreMatricola(c.matricola)}, false);
    if (app.flag_gestione_pdp)
        return semplice("codice_ente IN (" + lista + ") AND " + su("pdp"), {c.pdp}, true);
    // The external half compares its codice_utente with the reading's pdr, whereas the branch's
    // half compares its pdr column.
    if (c.azienda == "VEMBO")
        return combinata("codice_ente IN (" + lista + ") AND " + su("pdr"), su("codice_utente"), ValoreCodice(c.pdr));
    return semplice("codice_ente IN (" + lista + ") AND " + su("pdr"), {ValoreCodice(c.pdr)}, true);
}

// An unknown contract on either side sets `errore` and returns false, which blocco turns into an
// exception. On WUZ a JEB_2020 reading accepts rows of JEB_2020 and JEB only; a JEB reading has no
// entry there and accepts every client.
bool PassaFamiglia(const Contesto &c, const QString &appaltoRiga, const QString &codiceEnteRiga, bool *errore)
{
    if (errore)
        *errore = false;
    const Fuzioni::RecordAppalto *lettura = Fuzioni::AppaltoDaId(c.appaltoId);
    const Fuzioni::RecordAppalto *riga =
        Fuzioni::AppaltoDaId(int(std::nearbyint(Fuzioni::ValoreNumerico(Fuzioni::TXTNUM(appaltoRiga)))));
    if (!lettura || !riga) {
        if (errore)
            *errore = true;
        return false;
    }
    const bool stesso = riga->ente_nome == lettura->ente_nome;
    const QString clienteRiga = riga->ente_nome.toUpper();
    const QString cliente = lettura->ente_nome.toUpper();
    const Famiglia &fam = FamigliaDi(c.azienda);
    for (const auto &[nome, passano] : fam.clienti)
        if (nome == cliente)
            return stesso || passano.contains(clienteRiga);
    switch (fam.altrimenti) {
    case Altrimenti::Tutti:
        return true;
    case Altrimenti::SoloStesso:
        return stesso;
    // In these four branches the row's codice_ente must equal the reading's client id; in the
    // others the client names must agree.
    case Altrimenti::EnteUguale: {
        static const QStringList sedi{"VICENZA", "MESTRE", "DUVODO", "VERONA"};
        if (sedi.contains(c.sedeNome.toUpper()))
            return std::nearbyint(Fuzioni::ValoreNumerico(Fuzioni::TXTNUM(codiceEnteRiga))) == lettura->ente_id;
        return stesso;
    }
    }
    return stesso;
}

// Turns Imprevisto into the `errore` flag for callers. The digits are converted first, so a count
// of 300 is an error even when neither reading is numeric.
QString Consumo(const QString &nuova, const QString &vecchia, const QString &cifreVecchia, bool *errore)
{
    if (errore)
        *errore = false;
    try {
        return ConsumoConGiro(nuova, vecchia, Byte(cifreVecchia), nullptr);
    } catch (const Imprevisto &) {
        if (errore)
            *errore = true;
        return {};
    }
}

// Redoes row 0 against row 1 with row 0's own digits, even when the two come from different passes
// and blocco has not paired them. Byte may throw here, so the caller must catch Imprevisto.
void RicontrollaUltima(QVector<QStringList> &righe, const QString &letMin, const QString &letMax)
{
    if (righe.size() < 2)
        return;
    QStringList &prima = righe[0];
    const quint8 cifre = Byte(prima[cCifre]);
    bool giro = false;
    prima[cConsumo] = ConsumoConGiro(prima[cLettura], righe[1][cLettura], cifre, &giro);
    if (giro && Fuzioni::IsNumeric(letMax)) {
        // The limits are compared with the reading as if the counter had gone on: 5 digits and a
        // reading of 12 give 100012. A letMax of 100000 sets A; a letMax of 100100 sets B with a
        // letMin of 100050 and L with one of 99000.
        const double girata = std::pow(10.0, cifre) + Fuzioni::ValoreNumerico(prima[cLettura]);
        const double minimo = Fuzioni::IsNumeric(letMin) ? Fuzioni::ValoreNumerico(letMin) : 0.0;
        if (Fuzioni::ValoreNumerico(letMax) < girata)
            prima[cFlag] = "A";
        else if (minimo > girata)
            prima[cFlag] = "B";
        else
            prima[cFlag] = "L";
    }
}

// Walks from the oldest row up, so `conservata` is the date of the row below. A consumption of 31
// over 30 days gives "1,03". The last row, a zero consumption or a span of no days leaves the cell
// empty.
void CalcolaProDie(QVector<QStringList> &righe)
{
    if (righe.isEmpty())
        return;
    QString conservata = righe.last()[cData];
    for (qsizetype i = righe.size() - 2; i >= 0; --i) {
        QStringList &r = righe[i];
        const QString &consumo = r[cConsumo];
        if (consumo != "0" && Fuzioni::IsNumeric(consumo) && Fuzioni::IsData(r[cData]) && Fuzioni::IsData(conservata)) {
            const qint64 giorni = Fuzioni::ValoreData(conservata).daysTo(Fuzioni::ValoreData(r[cData]));
            if (giorni > 0)
                r[cProDie] =
                    QString::number(Fuzioni::ValoreNumerico(consumo) / double(giorni), 'f', 2).replace('.', ',');
        }
        // Kept even when it is not a valid date, in which case the row above gets no average
        // either.
        conservata = r[cData];
    }
}

Esito RaccogliStorico(const Contesto &c, const Filtri &f, const Sorgenti &s)
{
    Esito esito;
    if (!c.permesso) {
        esito.stato = Esito::Stato::Negato;
        return esito;
    }
    std::optional<Raccolta> r;
    try {
        r.emplace(Raccolta{c, f, Appalto(c.appaltoId), {}, false, {}});
        const QList<int> enti = ListaEnti(c);
        bool archivio = false;
        // Runs at most twice, first on the branch's table and then on the archive.
        for (;;) {
            const Istruzione ist = ComponiIstruzione(c, s, enti, archivio, f);
            main_prg::ScriviLog("STORICO[ Query ]: " + ist.sql);
            // On failure the rows of the earlier passes are returned as they are, without the two
            // final steps.
            if (!r->passata(ist.sql, ist.valori)) {
                esito.stato = Esito::Stato::Fallito;
                esito.didascalia = QStringLiteral("NON SI RIESCE A RECUPERARE IL QUICK STORICO PER QUESTO UTENTE");
                esito.righe = r->righe;
                return esito;
            }
            // Judged on rows read, not rows kept: if the filters drop everything, the result is
            // not Vuoto. An empty archive just ends the loop.
            if (r->lette == 0) {
                if (!archivio) {
                    esito.stato = Esito::Stato::Vuoto;
                    esito.didascalia = QStringLiteral("NESSUNO STORICO PER QUESTO UTENTE");
                    return esito;
                }
                break;
            }
            if (!archivio && PassoEsterno(c) && !r->esternoFatto) {
                // Set before the read, so neither the external rows nor the archive rows after
                // them go through the family filter. This holds for Padova too, which has no
                // external table.
                r->esternoFatto = true;
                // The branch's own history table is optional: a failed read of it lists nothing of it.
                if (const QString tabella = TabellaEsterna(c, s); !tabella.isEmpty())
                    r->passata("SELECT " + Colonne(r->appalto.flag_gestione_pdp) + " FROM " + tabella +
                                   " WHERE pdr = ? AND " + Fuzioni::ChiaveValida("pdr") + " ORDER BY progressivo DESC",
                               {ValoreCodice(c.pdr)});
            }
            if (archivio || !PassataArchivio(c))
                break;
            archivio = true;
        }
        // Must come first: it can change the consumption from which CalcolaProDie takes the
        // average of row 0.
        RicontrollaUltima(r->righe, c.letMin, c.letMax);
        CalcolaProDie(r->righe);
        esito.righe = r->righe;
        return esito;
    } catch (const Imprevisto &e) {
        esito.stato = Esito::Stato::Errore;
        esito.errore = e.descrizione;
        if (r)
            esito.righe = r->righe;
        return esito;
    }
}

} // namespace storico
