/*
 * Turns an Interrogazione into SQL and serves one page of its rows to a Qt view. Apri, VaiAPagina,
 * Aggiorna and Ordina end in leggiPagina, which replaces the page, while Testo, ImpostaTesto and
 * Lette go through caricaBlocco to fill the rows of a page read by keys. righe_, caricate_ and
 * fallite_ hold one entry per row of the page, as does chiavi_ when it is read by keys, so they
 * have to change together. Those filled on demand are mutable because a const read such as data()
 * may run a statement. TutteLeRighe bypasses the page and reads the query from the database.
 */
#include "mainwindow/grid/Griglia_Modello.h"

#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"

#include <QHash>

namespace griglia {

namespace {

// Fields come back in the order of `colonne`, so field c belongs to column c; caricaBlocco and
// TutteLeRighe count on it. The alias lets ORDER BY use the key: expression "terminale" with key
// "term" gives "terminale as term".
QString elencoSelect(const QVector<Colonna> &colonne)
{
    QStringList parti;
    for (const Colonna &c : colonne)
        parti << (c.espressione.isEmpty() ? c.chiave : c.espressione + " as " + c.chiave);
    return parti.join(", ");
}

constexpr int RigheVisibili = 100; // rows read at once when a page is read by keys

QString testo(const MySql::Recordset &rs, int c)
{
    return Fuzioni::TXT(rs.Field(c));
}

} // namespace

QString Interrogazione::SqlTutte(bool conta, bool soloChiavi) const
{
    QString sql = QString("select ") + (conta ? "SQL_CALC_FOUND_ROWS " : "") +
                  (soloChiavi ? chiave : elencoSelect(colonne)) + " from " + tabella;
    if (!where.isEmpty())
        sql += " where " + where;
    if (!gruppo.isEmpty())
        sql += " group by " + gruppo;
    if (!ordine.isEmpty())
        sql += " order by " + ordine;
    return sql;
}

QString Interrogazione::SqlPagina(int offset, int righe, bool conta, bool soloChiavi) const
{
    return SqlTutte(conta, soloChiavi) + " limit " + QString::number(righe) + " offset " + QString::number(offset);
}

// Filter and order are not repeated: a row that has since left the filter is still found by its
// key, and the caller puts the rows back in place. The keys go in unquoted, so caricaBlocco passes
// whole numbers only and skips the call when it has none.
QString Interrogazione::SqlRighe(const QStringList &chiavi) const
{
    return "select " + elencoSelect(colonne) + " from " + tabella + " where " + chiave + " in (" + chiavi.join(',') +
           ")";
}

ModelloPaginato::ModelloPaginato(QObject *parent) : QAbstractTableModel(parent) {}

void ModelloPaginato::reset(const Interrogazione &q)
{
    beginResetModel();
    q_ = q;
    righe_.clear();
    chiavi_.clear();
    caricate_.clear();
    fallite_.clear();
    // Needs q_ already set, since IndiceColonna searches q_.colonne. A key that is not among the
    // columns is dropped, and pages are then read whole.
    colonnaChiave_ = q_.chiave.isEmpty() ? -1 : IndiceColonna(q_.chiave);
    if (colonnaChiave_ < 0)
        q_.chiave.clear();
    totale_ = 0;
    pagina_ = 0;
    endResetModel();
}

void ModelloPaginato::Svuota()
{
    Interrogazione vuota;
    // Keeping the columns keeps the headers. The table name stays empty, which makes VaiAPagina,
    // Aggiorna and Ordina return false without a statement.
    vuota.colonne = q_.colonne;
    reset(vuota);
    errore_.clear();
    emit PaginaCaricata();
}

// Without `conta` the known total bounds the page: with 3 pages, -1 becomes 0 and 7 becomes 2. The
// rows are swapped only after the statements have succeeded, so a failed read leaves the rows
// already held.
bool ModelloPaginato::leggiPagina(int pagina, bool conta)
{
    if (!conta)
        pagina = std::clamp(pagina, 0, std::max(0, NumeroPagine() - 1));
    const bool perChiavi = !q_.chiave.isEmpty();
    MySql::Recordset rs;
    QString sql = q_.SqlPagina(pagina * righePerPagina_, righePerPagina_, conta, perChiavi);
    const QString contesto = QStringLiteral("nel leggere la pagina della griglia");
    bool ok = MySql::Esegui(q_.target, rs, sql, {}, contesto);
    // The server counted every row of the query while it read the page.
    MySql::Recordset trovate;
    // Has to follow the page's SELECT directly on the same connection: found_rows() answers for
    // the last SELECT, so another one in between would replace the count.
    if (ok && conta && (ok = MySql::Esegui(q_.target, trovate, "select found_rows() as n", {}, contesto)))
        totale_ = trovate.Eof() ? 0 : trovate.TxtNum("n").toInt();
    // A page past the end: the last one.
    if (ok && conta && rs.RecordCount() == 0 && totale_ > 0) {
        // With 2500 rows at 1000 a page there are 3 pages: page 5 asked for offset 5000 and got
        // nothing, so page 2 is read from offset 2000. The total is known by now and is not
        // counted again.
        pagina = NumeroPagine() - 1;
        sql = q_.SqlPagina(pagina * righePerPagina_, righePerPagina_, false, perChiavi);
        ok = MySql::Esegui(q_.target, rs, sql, {}, contesto);
    }
    if (!ok) {
        errore_ = MySql::UltimoErrore;
        return false;
    }
    QVector<QStringList> righe;
    QStringList chiavi;
    righe.reserve(rs.RecordCount());
    const int n = rs.FieldCount();
    for (; !rs.Eof(); rs.MoveNext()) {
        if (perChiavi) {
            chiavi << testo(rs, 0);
            righe << QStringList();
            continue;
        }
        QStringList r;
        r.reserve(n);
        for (int c = 0; c < n; ++c)
            r << testo(rs, c);
        righe << r;
    }
    beginResetModel();
    righe_ = std::move(righe);
    chiavi_ = std::move(chiavi);
    // A page read whole is complete at once; one read by keys starts with empty rows that
    // caricaBlocco fills.
    caricate_ = QVector<bool>(righe_.size(), !perChiavi);
    fallite_ = QVector<bool>(righe_.size(), false);
    pagina_ = pagina;
    endResetModel();
    emit PaginaCaricata();
    return true;
}

// Blocks start at multiples of RigheVisibili: row 250 of a 1000-row page loads rows 200 to 299,
// and row 225 of a 230-row page loads 200 to 229. Rows already read return at once, so a page read
// whole never runs a statement here.
void ModelloPaginato::caricaBlocco(int riga) const
{
    if (riga < 0 || riga >= caricate_.size() || caricate_[riga])
        return;
    const int inizio = riga - riga % RigheVisibili;
    const int fine = std::min(int(chiavi_.size()), inizio + RigheVisibili);
    QStringList chiavi;
    QHash<QString, int> posizione;
    for (int r = inizio; r < fine; ++r) {
        // Set before the statement runs, so a block that fails is not read again at each repaint;
        // Lette is what clears the mark for a new try.
        caricate_[r] = true;
        fallite_[r] = false;
        righe_[r] = QStringList(q_.colonne.size(), QString());
        righe_[r][colonnaChiave_] = chiavi_[r];
        // A row whose key is not a whole number is left out of the statement and shows its key
        // beside empty cells.
        if (Fuzioni::IsIntero(chiavi_[r])) {
            chiavi << chiavi_[r];
            posizione.insert(chiavi_[r], r);
        }
    }
    if (chiavi.isEmpty())
        return;
    MySql::Recordset rs;
    const QString sql = q_.SqlRighe(chiavi);
    if (!MySql::ApriRecordset(q_.target, rs, sql)) {
        main_prg::ScriviLog("### Errore nel leggere le righe della griglia [ " + MySql::UltimoErrore + " ] " + sql);
        // Shown with their keys only, not read: a command on them reads them again (Lette).
        for (int r = inizio; r < fine; ++r)
            fallite_[r] = true;
        return;
    }
    // A row deleted meanwhile keeps only its key.
    const int n = rs.FieldCount();
    for (; !rs.Eof(); rs.MoveNext()) {
        // IN gives the rows back in no promised order, so each is placed by its key.
        const int r = posizione.value(testo(rs, colonnaChiave_), -1);
        if (r < 0)
            continue;
        for (int c = 0; c < n; ++c)
            righe_[r][c] = testo(rs, c);
    }
}

bool ModelloPaginato::Apri(const Interrogazione &q, int righePerPagina, int pagina)
{
    reset(q);
    errore_.clear();
    // At least 1, because NumeroPagine divides by it.
    righePerPagina_ = std::max(1, righePerPagina);
    if (!leggiPagina(pagina, true)) {
        // reset leaves errore_ alone, so the cause stored by leggiPagina is still there for the
        // caller.
        reset(q);
        emit PaginaCaricata();
        return false;
    }
    return true;
}

bool ModelloPaginato::VaiAPagina(int pagina)
{
    if (q_.tabella.isEmpty())
        return false;
    return leggiPagina(pagina, false);
}

bool ModelloPaginato::Aggiorna()
{
    if (q_.tabella.isEmpty())
        return false;
    return leggiPagina(pagina_, true);
}

// The chosen column goes first and the former order follows as tie-break: "sequenza, comune desc"
// sorted by comune ascending becomes "comune asc, sequenza". The old entry for the column is
// removed so that it appears once. Sorting does not change the number of rows, so they are not
// counted again.
bool ModelloPaginato::Ordina(int colonna, bool crescente)
{
    if (colonna < 0 || colonna >= q_.colonne.size() || q_.tabella.isEmpty())
        return false;
    const QString chiave = q_.colonne[colonna].chiave;
    QStringList resto;
    // An expression with a comma in it is split as well, but its pieces stay in sequence and the
    // join below puts them together again.
    for (const QString &p : q_.ordine.split(',', Qt::SkipEmptyParts)) {
        const QString voce = Fuzioni::Trim(p);
        if (voce.section(' ', 0, 0).compare(chiave, Qt::CaseInsensitive) != 0)
            resto << voce;
    }
    q_.ordine = (QStringList{chiave + (crescente ? " asc" : " desc")} + resto).join(", ");
    return leggiPagina(0, false);
}

void ModelloPaginato::ImpostaRighePerPagina(int righe)
{
    righePerPagina_ = std::max(1, righe);
}

// Rounds up, and an empty result still has one page: 2001 rows at 1000 a page give 3, 0 rows give
// 1.
int ModelloPaginato::NumeroPagine() const
{
    return totale_ <= 0 ? 1 : (totale_ + righePerPagina_ - 1) / righePerPagina_;
}

int ModelloPaginato::IndiceColonna(const QString &chiave) const
{
    if (chiave.isEmpty())
        return -1;
    for (int c = 0; c < q_.colonne.size(); ++c)
        if (q_.colonne[c].chiave.compare(chiave, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

bool ModelloPaginato::Lette(const QList<int> &righe) const
{
    bool lette = true;
    for (int r : righe) {
        if (r < 0 || r >= caricate_.size())
            continue;
        // Clearing one failed row makes caricaBlocco read its whole block again, which settles its
        // neighbours too.
        if (fallite_[r])
            caricate_[r] = false;
        caricaBlocco(r);
        lette = lette && !fallite_[r];
    }
    return lette;
}

QString ModelloPaginato::Testo(int riga, int colonna) const
{
    if (riga < 0 || riga >= righe_.size())
        return {};
    // The key is known without reading its row: a command that picks rows by key reads nothing.
    if (colonna == colonnaChiave_ && riga < chiavi_.size())
        return chiavi_[riga];
    // Has to come first: a row not yet read is an empty list, and value() would give an empty text
    // for it.
    caricaBlocco(riga);
    return righe_[riga].value(colonna);
}

void ModelloPaginato::ImpostaTesto(int riga, int colonna, const QString &testo)
{
    // Loaded before the change, or a later block read would overwrite the new text. Only the
    // model's copy changes; nothing is written to the database.
    caricaBlocco(riga);
    if (riga < 0 || riga >= righe_.size() || colonna < 0 || colonna >= righe_[riga].size())
        return;
    righe_[riga][colonna] = testo;
    emit dataChanged(index(riga, colonna), index(riga, colonna));
}

void ModelloPaginato::ImpostaLarghezza(int colonna, int twips)
{
    if (colonna >= 0 && colonna < q_.colonne.size())
        q_.colonne[colonna].larghezza = twips;
}

bool ModelloPaginato::TutteLeRighe(QList<QStringList> &righe, QList<int> *colonneNumeriche) const
{
    QList<int> visibili;
    QStringList intestazione;
    for (int c = 0; c < q_.colonne.size(); ++c)
        if (!q_.colonne[c].nascosta) {
            // The position is the one among the visible columns, taken before this column is
            // added: with column 0 hidden, 1 text and 2 numeric, the list receives 1.
            if (colonneNumeriche && q_.colonne[c].numerica)
                *colonneNumeriche << int(visibili.size());
            visibili << c;
            intestazione << q_.colonne[c].titolo;
        }
    righe.clear();
    righe << intestazione;
    if (q_.tabella.isEmpty())
        return true;
    // One statement walked forward: chunks of LIMIT/OFFSET had the server pass over every row before
    // each chunk again, and could lose or repeat a row that moved between two of them.
    return MySql::LeggiAvanti(q_.target, q_.SqlTutte(), {}, "nel leggere le righe della griglia",
                              [&](MySql::Recordset &rs) {
                                  for (; !rs.Eof(); rs.MoveNext()) {
                                      QStringList r;
                                      r.reserve(visibili.size());
                                      // The SELECT includes the hidden columns, so fields are
                                      // picked by their index in `colonne`, not by their place in
                                      // the output.
                                      for (int c : visibili)
                                          r << Fuzioni::TXT(rs.Field(c));
                                      righe << r;
                                  }
                                  return true;
                              });
}

int ModelloPaginato::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(righe_.size());
}

int ModelloPaginato::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(q_.colonne.size());
}

QVariant ModelloPaginato::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= righe_.size() || index.column() >= q_.colonne.size())
        return {};
    // Showing a cell may read its block from the database; the other roles need the column
    // definitions only.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return Testo(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return int((q_.colonne[index.column()].numerica ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

QVariant ModelloPaginato::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < q_.colonne.size() ? QVariant(q_.colonne[section].titolo) : QVariant();
    // Rows are numbered through the whole query: the first row of page 2 at 1000 a page is 2001.
    return QString::number(pagina_ * righePerPagina_ + section + 1);
}

} // namespace griglia
