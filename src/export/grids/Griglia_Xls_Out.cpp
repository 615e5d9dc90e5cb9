/*
 * Finds the workbook row a record belongs to, or appends or computes one, and has the client's
 * layout write the record there. RIEMPI_GRIGLIA_XLS_OUT settles the row, refuses header rows,
 * fixes the column count, checks the number of fields and only then calls ScriviLayoutXls. Rows
 * are matched by a text key that chiaveRecord builds from the record and chiaveRiga from the
 * cells, so both must reduce equal data to equal text. An optional IndiceChiaviXls remembers the
 * row keys and refreshes those of changed rows.
 */
#include "export/grids/Griglia_Xls_Out.h"

#include "export/layouts/Layout_Xls.h"
#include "export/rules/Regole_Comuni.h"
#include "platform/Http.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

#include <QRegularExpression>
#include <cmath>

namespace esportazione {

namespace {

// Column counts set for every record; a client not listed keeps the workbook's count.
int colonnePerCliente(const QString &cliente, int appaltoId, const QString &azienda)
{
    static const QHash<QString, int> fisse = {{"UFE", 27},
                                              {"COMUNE_GESMALDORO", 16},
                                              {"TURVANELO", 17},
                                              {"ATER_FELMOSA", 29},
                                              {"COMUNE_BASTUVEA", 25},
                                              {"PIRVU", 37},
                                              {"PRUV_CENS_UT", 32},
                                              {"VOBY_ACQUANEW", 57},
                                              {"JUX", 33},
                                              {"NORB_SOSTITUZIONI", 46},
                                              {"NORB_CHIUSURE", 46},
                                              {"CONSORZIO_FALBENO", 30},
                                              {"COMUNE_VORNALDO", 30},
                                              {"LIMBRASOTO", 19},
                                              {"IMMOBILIARE_SAN_TUPRO", 35}};
    if (cliente == u"TUMBRA")
        return appaltoId == 69 ? 55 : -1;
    if (cliente == u"EXCEL GENERICO")
        return azienda == u"WUZ" ? 32 : 35;
    return fisse.value(cliente, -1);
}

// How many leading fields make up the general key: 5 unless listed. Clients with a branch of their
// own in both chiaveRecord and chiaveRiga do not use the number.
int campiChiave(const QString &cliente, int appaltoId)
{
    static const QHash<QString, int> numero = {{"7OKUR", 1},
                                               {"BRUMEZ_INCASSI_MISTI", 1},
                                               {"ACQUE_GAMBRUZI", 4},
                                               {"DERUB", 3},
                                               {"LOMBAVESTRA_PTZ", 4},
                                               {"TERLOMANGISU", 2},
                                               {"KUVO", 2},
                                               {"WIB", 1},
                                               {"LIMBRASOTO", 6},
                                               {"ATER_FELMOSA", 9},
                                               {"PIRVU", 7},
                                               {"ZERERIDOROV", 6},
                                               {"ILVO CAVURDIANO", 4},
                                               {"MORZ_ACQUE_SOST", 2},
                                               {"COMUNE DI TRAVOLMASI", 8}};
    if (cliente == u"TUMBRA" && appaltoId == 69)
        return 7;
    if (cliente == u"GRAVUNDO" && appaltoId == 2)
        return 2;
    return numero.value(cliente, 5);
}

// Clients whose records may have six fields or fewer; the others need at least seven. The key
// itself need not be field 0: for the two OBLUNDA names it is field 18.
bool chiaveSuCampoZero(const QString &cliente)
{
    return cliente == u"JUX" || cliente == u"NORB_SOSTITUZIONI" || cliente == u"NORB_CHIUSURE" ||
           cliente == u"OBLUNDA_SOSTITUZIONI_2022" || cliente == u"OBLUNDA_SOSTITUZIONI_TUDREK";
}

// A missing field throws instead of giving an empty key part, which could match a row whose cell
// is empty.
QString campoDi(const QStringList &campi, int i)
{
    if (i < 0 || i >= campi.size())
        throw FuoriGriglia("il record non ha il campo " + std::to_string(i));
    return campi[i];
}

QString senzaApici(const QString &t, bool ancheTrattini)
{
    QString s = t;
    s.remove('\'');
    if (ancheTrattini)
        s.remove('-');
    return s;
}

// The record's key, before the apostrophes go.
QString chiaveRecord(const QString &cliente, const QStringList &f, int chiavi, const Fuzioni::RecordAppalto &a)
{
    if (cliente == u"VOBY_ACQUANEW")
        return Normalizzato(campoDi(f, 31));
    if (cliente == u"UFE" && a.fornitura_tipo == u"M")
        return Fuzioni::Trim(campoDi(f, 11)) + Fuzioni::Trim(campoDi(f, 12));
    // Fields 1 to 4 only; on the row side cell 0 is read too, but cellaRigaGenerale empties it, so
    // the keys agree.
    if (cliente == u"UFE") {
        QString k;
        for (int i = 1; i <= 4; ++i)
            k += Normalizzato(Fuzioni::Trim(campoDi(f, i)));
        return k;
    }
    // The field and the cell of a key may sit in different places: for JUX field 0 meets column 3
    // in chiaveRiga, and for the OBLUNDA names field 18 meets column 25.
    if (cliente == u"JUX")
        return Normalizzato(Fuzioni::Trim(campoDi(f, 0)));
    if (cliente == u"NORB_SOSTITUZIONI" || cliente == u"NORB_CHIUSURE" || cliente == u"PRUV_CENS_UT" ||
        cliente == u"COMUNE DI DERBUSCA")
        return Fuzioni::Trim(campoDi(f, 0));
    if (cliente == u"OBLUNDA_SOSTITUZIONI_2022" || cliente == u"OBLUNDA_SOSTITUZIONI_TUDREK")
        return Fuzioni::Trim(campoDi(f, 18));
    if (cliente == u"CONSORZIO_FALBENO" || cliente == u"COMUNE_VORNALDO")
        return Fuzioni::Trim(campoDi(f, 0).toUpper()) + Fuzioni::Trim(campoDi(f, 1).toUpper());
    QString k;
    for (int i = 0; i < chiavi; ++i) {
        // The blanked positions must be the same as in cellaRigaGenerale; a position blanked on
        // one side only would stop rows from matching.
        const bool vuoto = (cliente == u"PIRVU" && (i == 0 || i == 1 || i == 5)) ||
                           (cliente == u"ILVO CAVURDIANO" && (i == 1 || i == 2));
        k += vuoto ? QString() : Normalizzato(Fuzioni::Trim(campoDi(f, i)));
    }
    return k;
}

QString cellaRigaGenerale(const GrigliaXls &g, const QString &cliente, int riga, int c)
{
    QString v = Fuzioni::Trim(g.TextMatrix(riga, c));
    // One apostrophe at each end goes, so "'0012'" can be read as a number further down and yield
    // "12".
    if (v.startsWith('\''))
        v.remove(0, 1);
    if (v.endsWith('\''))
        v.chop(1);
    if (cliente == u"WIB")
        v.remove('-');
    // A cell with at least one digit keeps its digits only, "12/A" giving "12"; a cell without
    // digits stays as it is.
    if (cliente == u"EXCEL GENERICO" && c == 3 && v.contains(QRegularExpression("[0-9]")))
        v.remove(QRegularExpression("[^0-9]"));
    if ((cliente == u"PIRVU" && (c == 0 || c == 1 || c == 5)) ||
        (cliente == u"ILVO CAVURDIANO" && (c == 1 || c == 2)) || (cliente == u"UFE" && c == 0))
        v.clear();
    // Returned before the number step, so leading zeros survive in these two columns.
    if (cliente == u"LIMBRASOTO" && (c == 0 || c == 4))
        return v;
    if (cliente == u"ZERERIDOROV" && c == 3 && v.contains(','))
        v = Fuzioni::Trim(v.left(v.indexOf(',')));
    return Normalizzato(v);
}

// Must mirror chiaveRecord client by client: a change to one side without the other leaves records
// with no row. It throws FuoriGriglia when a key column lies outside the grid.
QString chiaveRiga(const GrigliaXls &g, const QString &cliente, int chiavi, const Fuzioni::RecordAppalto &a, int riga)
{
    auto t = [&](int c) { return Fuzioni::Trim(g.TextMatrix(riga, c)); };
    QString k;
    if (cliente == u"VOBY_ACQUANEW")
        k = Normalizzato(t(31));
    else if (cliente == u"UFE" && a.fornitura_tipo == u"M")
        k = t(11) + t(12);
    else if (cliente == u"UFE") {
        for (int c = 0; c <= 4; ++c)
            k += cellaRigaGenerale(g, cliente, riga, c);
    } else if (cliente == u"JUX")
        k = Normalizzato(t(3));
    else if (cliente == u"NORB_SOSTITUZIONI" || cliente == u"NORB_CHIUSURE" || cliente == u"PRUV_CENS_UT")
        k = t(0);
    else if (cliente == u"OBLUNDA_SOSTITUZIONI_2022" || cliente == u"OBLUNDA_SOSTITUZIONI_TUDREK")
        k = t(25);
    else if (cliente == u"COMUNE DI DERBUSCA")
        k = t(4);
    else if (cliente == u"CONSORZIO_FALBENO" || cliente == u"COMUNE_VORNALDO")
        k = Normalizzato(t(0) + t(1));
    else
        for (int c = 0; c < chiavi; ++c)
            k += cellaRigaGenerale(g, cliente, riga, c);
    return senzaApici(k, false).toUpper();
}

// The IMMOBILIARE_SAN_TUPRO row: four consecutive sequence numbers share one row.
int rigaDiQuattro(qint64 sequenza)
{
    // Sequences 1 to 4 give row 1 and 5 to 8 give row 2; sequence 0 also gives 1, so from 0 up the
    // result is never row 0.
    qint64 r = sequenza / 4;
    if (r == 0 && sequenza < 4)
        r = 1;
    else if (sequenza % 4 != 0)
        ++r;
    return int(r);
}

QString lineaErrore(const ContestoXls &ctx, const QString &motivo, const QString &record)
{
    // The whole client record only in debug mode: the log is read by more people than the data.
    const QString dove = main_prg::Debug ? record : "sequenza " + ctx.lettura["sequenza"];
    return "### Errore nel RIEMPI_GRIGLIA_XLS_OUT, " + motivo + " [" + dove + "]";
}

} // namespace

// Brings different spellings of a number to one text, so that "0012" and "12" compare equal; text
// that is not a number comes back unchanged.
QString Normalizzato(const QString &testo)
{
    if (!Fuzioni::IsNumeric(testo))
        return testo;
    const double v = Fuzioni::ValoreIniziale(testo);
    // Below 1e15 a double holds whole numbers exactly and the cast to qint64 cannot overflow.
    // Larger or fractional values are written with up to 15 significant digits.
    if (std::fabs(v) < 1e15 && v == std::floor(v))
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

// Brings the index up to date, then looks the key up; -1 means no row. `firma` stands for the
// conditions the keys were built under, so a different client, contract or column count starts the
// index afresh.
int IndiceChiaviXls::Cerca(GrigliaXls &g, const QString &firma, const std::function<QString(int)> &chiaveRiga,
                           const QString &chiave)
{
    bool tutte = false;
    const std::vector<int> cambiate = g.RigheCambiate(&tutte);
    if (tutte || firma != firma_ || indicizzate_ > g.Rows()) {
        firma_ = firma;
        indicizzate_ = 0;
        chiavi_.clear();
        righe_.clear();
    } else {
        for (int r : cambiate)
            if (r < indicizzate_)
                aggiorna(r, chiaveRiga(r));
    }
    for (; indicizzate_ < g.Rows(); ++indicizzate_) {
        // The placeholder must exist first, because aggiorna reads the row's old key from chiavi_.
        chiavi_.push_back(QString());
        aggiorna(indicizzate_, chiaveRiga(indicizzate_));
    }
    // A key whose rows have all moved to other keys keeps an empty set, hence the second test.
    auto it = righe_.constFind(chiave);
    return it == righe_.constEnd() || it->empty() ? -1 : *it->begin();
}

void IndiceChiaviXls::aggiorna(int riga, const QString &chiave)
{
    // The row leaves its old key before joining the new one, so it is never found under both.
    // `vecchia` refers into chiavi_, so assigning it stores the new key.
    QString &vecchia = chiavi_[size_t(riga)];
    auto it = righe_.find(vecchia);
    if (it != righe_.end())
        it->erase(riga);
    vecchia = chiave;
    righe_[chiave].insert(riga);
}

int TrovaRigaXlsOut(ContestoXls &ctx, const QString &record, const QString &separatore)
{
    const QString cliente = ctx.appalto.ente_nome.toUpper();
    // Carets become apostrophes only in this copy, used for the key; RIEMPI_GRIGLIA_XLS_OUT splits
    // the record again, unchanged, for writing.
    const QStringList f = QString(record).replace('^', '\'').split(separatore);
    const int chiavi = campiChiave(cliente, ctx.appaltoId);
    const QString chiave = senzaApici(chiaveRecord(cliente, f, chiavi, ctx.appalto), cliente == u"WIB").toUpper();
    // The key is built before this check: with the usual five key fields, a record of four throws
    // in campoDi, while one of five or six gives -1.
    if (f.size() <= 6 && !chiaveSuCampoZero(cliente))
        return -1;
    GrigliaXls &g = ctx.griglia;
    auto riga = [&](int r) { return chiaveRiga(g, cliente, chiavi, ctx.appalto, r); };
    if (ctx.indice) {
        // A row whose key cells lie outside the grid has no key: it can match no record.
        auto sicura = [&](int r) {
            try {
                return riga(r);
            } catch (const FuoriGriglia &) {
                return QStringLiteral("\x01");
            }
        };
        const QString firma = cliente + "|" + QString::number(ctx.appaltoId) + "|" + QString::number(g.Cols());
        const int r = ctx.indice->Cerca(g, firma, sicura, chiave);
        if (r >= 0 || g.Rows() == 0)
            return r;
        riga(0); // the same failure as a read of the grid when its key cells lie outside it
        return -1;
    }
    for (int r = 0; r < g.Rows(); ++r)
        if (riga(r) == chiave)
            return r;
    return -1;
}

QString GetNomeFotoFtpDaWeb(const ContestoXls &ctx, const QString &numeroFoto)
{
    const int sede = main_prg::Sede_id.toInt();
    // The bounds keep the subscript within entries 0 to 20; a number outside them gives an empty
    // name in the query.
    const QString nomeSede = sede >= 0 && sede <= 20 ? Fuzioni::TabellaSedi[size_t(sede)].sede_nome : QString();
    const QString url = main_prg::ftp_dir + "get_nomefoto_ftp.php?" +
                        platform::encodeQuery({{"progressivo", ctx.lettura["progressivo"]},
                                               {"sequenza", ctx.lettura["sequenza"]},
                                               {"id_foto", numeroFoto},
                                               {"w", {}},
                                               {"h", {}},
                                               {"azienda", ctx.azienda},
                                               {"sede", nomeSede},
                                               {"cartellafoto", {}}});
    // Having no page service gives an empty body and so, unlike a page that failed, reports no
    // failed step.
    const std::optional<QString> corpo = ctx.servizi.pagina ? ctx.servizi.pagina(url, {}) : QString();
    // A page that failed says nothing of the photo: an empty cell would ship under a success.
    if (!corpo) {
        main_prg::SegnalaPassoFallito("la pagina del nome della foto " + numeroFoto +
                                      " della lettura id=" + ctx.lettura["id"] + " non ha risposto");
        return {};
    }
    const QString risposta = main_prg::ftp_dir + *corpo;
    return risposta.contains(u".jpg") ? risposta : QString();
}

// Failures come back in `stato` rather than as exceptions: a std::exception thrown by the search
// or the layout is caught, logged and kept in `errore`. Cells written before the throw stay
// written.
EsitoRigaXls RIEMPI_GRIGLIA_XLS_OUT(ContestoXls &ctx, const QString &record, const QString &separatore)
{
    EsitoRigaXls e;
    const Fuzioni::RecordAppalto &a = ctx.appalto;
    const QString cliente = a.ente_nome.toUpper();
    GrigliaXls &g = ctx.griglia;
    RigaXls riga{ctx, -1, {}, a.riempire_da_colonna_per_file_tipo_4, cliente, 0};
    try {
        int R = -1;
        bool nuova = false;
        if (cliente == u"UFE")
            nuova = a.file_tipo == 2 || (a.fornitura_tipo == u"M" && a.file_tipo == 4);
        else if (cliente == u"COMUNE_CULVESI" || cliente == u"COMUNI_GULVARO")
            nuova = true;
        if (cliente == u"IMMOBILIARE_SAN_TUPRO") {
            R = rigaDiQuattro(ctx.lettura.Intero("sequenza"));
            riga.rigaGruppo = R;
        } else if (nuova) {
            R = g.Rows();
            g.SetRows(R + 1);
        } else {
            R = TrovaRigaXlsOut(ctx, record, separatore);
        }
        e.riga = R;
        if (R < 0) {
            e.stato = EsitoRigaXls::Stato::SenzaRiga;
            return e;
        }
        // Header rows are not written: with 2 of them rows 0 and 1 are refused and row 2 is the
        // first accepted.
        if (R <= int(a.appalto_righe_di_intestazione_out) - 1) {
            e.stato = EsitoRigaXls::Stato::Intestazione;
            return e;
        }
        // After the search, which reads the key cells at the present width, and before the field
        // check, which compares with the new one.
        const int colonne = colonnePerCliente(cliente, ctx.appaltoId, ctx.azienda);
        if (colonne >= 0)
            g.SetCols(colonne);
        if (cliente == u"NORB_SOSTITUZIONI" || cliente == u"NORB_CHIUSURE")
            for (int c = 25; c <= 45; ++c)
                g.SetColonnaTesto(c);
        riga.campi = record.split(separatore);
        // Two fields more than the columns are tolerated: a 27-column grid takes up to 29.
        if (riga.campi.size() > g.Cols() + 2) {
            main_prg::ScriviLog(lineaErrore(ctx, "stringa OUT con troppe colonne rispetto al file excel", record));
            e.stato = EsitoRigaXls::Stato::TroppeColonne;
            e.errore = "stringa OUT con troppe colonne rispetto al file excel";
            return e;
        }
        if (cliente == u"VORBAMUNDI") {
            g.SetColonnaTesto(1);
            g.SetColonnaTesto(2);
        }
        riga.R = R;
        ScriviLayoutXls(riga);
    } catch (const std::exception &ex) {
        e.stato = EsitoRigaXls::Stato::Errore;
        e.errore = QString::fromStdString(ex.what());
        main_prg::ScriviLog(lineaErrore(ctx, e.errore, record));
    }
    return e;
}

ServiziXls ServiziXlsPredefiniti()
{
    ServiziXls s;
    // Shared because copying a std::function copies its lambda: the client lives as long as any
    // copy of the service does.
    auto client = std::make_shared<platform::HttpClient>(platform::Timeouts{15000, 30000, 30});
    s.pagina = [client](const QString &indirizzo, const QStringList &intestazioni) -> std::optional<QString> {
        const platform::HttpResult r = client->get(indirizzo, intestazioni);
        // nullopt marks a failed request, kept apart from a page that answered with an empty body;
        // GetNomeFotoFtpDaWeb relies on the difference.
        if (!r.ok) {
            main_prg::ScriviLog("### Errore pagina del server [ " + r.error + " ]");
            return std::nullopt;
        }
        return r.innerBodyText();
    };
    s.schedaSostituzione = [](const RecordLettura &l, int appaltoId, int numeroInvio) {
        const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(appaltoId);
        QStringList avvisi;
        // `scheda` points at the local `avvisi`, so it is valid only within this call. An unknown
        // contract gives an empty client name.
        const regole::SchedaLavoro scheda{
            QStringLiteral("sostituzioni_oblunda_2022"), QString(), numeroInvio, appaltoId,
            a ? a->ente_nome.toUpper() : QString(),      &avvisi};
        // StampaScheda may be unset; that counts as a sheet not produced and adds a warning.
        const bool fatta = regole::StampaScheda && regole::StampaScheda(scheda, l);
        if (!fatta)
            avvisi << "Scheda sostituzioni_oblunda_2022 non prodotta per la lettura id=" + l["id"];
        for (const QString &avviso : std::as_const(avvisi))
            main_prg::ScriviLog("### " + avviso);
        return avvisi;
    };
    return s;
}

} // namespace esportazione
