/*
 * Turns a query description into a count statement and paged select statements, and shows one page
 * of the result as a flat Qt table. Apri stores the query, counts its rows and reads a page.
 * VaiAPagina and Ordina read another page with the same total, while Aggiorna counts again first.
 * The stored total and page size decide which pages exist, so a count has to come before a page
 * read. The export reads the database in blocks of its own and leaves the displayed page alone.
 */
#include "mainwindow/Griglia_Modello.h"

#include "shared/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"

namespace griglia {

namespace {

// The fields come out in the order of `colonne`, and the rest of the model relies on that: field c
// of a record belongs to colonne[c]. An expression gets the key as its alias, so ORDER BY can name
// the key.
QString elencoSelect(const QVector<Colonna> &colonne)
{
    QStringList parti;
    for (const Colonna &c : colonne)
        parti << (c.espressione.isEmpty() ? c.chiave : c.espressione + " as " + c.chiave);
    return parti.join(", ");
}

constexpr int RigheBlocco = 5000; // rows per statement when every row is read

} // namespace

QString Interrogazione::SqlPagina(int offset, int righe) const
{
    QString sql = "select " + elencoSelect(colonne) + " from " + tabella;
    if (!where.isEmpty())
        sql += " where " + where;
    if (!gruppo.isEmpty())
        sql += " group by " + gruppo;
    if (!ordine.isEmpty())
        sql += " order by " + ordine;
    sql += " limit " + QString::number(righe) + " offset " + QString::number(offset);
    return sql;
}

QString Interrogazione::SqlConteggio() const
{
    // With a GROUP BY, a plain count(*) would give one row per group instead of the number of
    // groups. The grouped select is therefore wrapped and its rows counted; MySQL requires the
    // alias on such a derived table.
    const QString w = where.isEmpty() ? QString() : " where " + where;
    if (gruppo.isEmpty())
        return "select count(*) as n from " + tabella + w;
    return "select count(*) as n from (select 1 from " + tabella + w + " group by " + gruppo + ") gruppi";
}

ModelloPaginato::ModelloPaginato(QObject *parent) : QAbstractTableModel(parent) {}

void ModelloPaginato::reset(const Interrogazione &q)
{
    // Leaves errore_ and righePerPagina_ as they are, so Apri can report an error after calling
    // this, and sends no PaginaCaricata: the callers emit it themselves.
    beginResetModel();
    q_ = q;
    righe_.clear();
    totale_ = 0;
    pagina_ = 0;
    endResetModel();
}

void ModelloPaginato::Svuota()
{
    // The columns are kept so that the headers stay in view. The empty table name marks the model
    // as having no query, which makes VaiAPagina, Aggiorna and Ordina return false without a
    // statement.
    Interrogazione vuota;
    vuota.colonne = q_.colonne;
    reset(vuota);
    errore_.clear();
    emit PaginaCaricata();
}

bool ModelloPaginato::conta()
{
    MySql::Recordset rs;
    const QString sql = q_.SqlConteggio();
    MySql::UltimaQuery = sql;
    if (!MySql::ApriRecordset(q_.target, rs, sql)) {
        errore_ = MySql::UltimoErrore;
        main_prg::ScriviLog("### Errore nel contare le righe della griglia [ " + errore_ + " ] " + sql);
        return false;
    }
    totale_ = rs.Eof() ? 0 : rs.TxtNum("n").toInt();
    return true;
}

bool ModelloPaginato::leggiPagina(int pagina)
{
    const int pagine = NumeroPagine();
    // Brings a page outside the result back to the nearest one. With 101 rows at 50 a page there
    // are 3 pages, so a request for page 7 reads page 2, the last one counting from 0.
    pagina = std::clamp(pagina, 0, std::max(0, pagine - 1));
    // Rows are collected here first, so a failed read returns with the previous page and page
    // number still in place. With a total of 0 no statement runs and the page becomes empty.
    QVector<QStringList> righe;
    if (totale_ > 0) {
        MySql::Recordset rs;
        const QString sql = q_.SqlPagina(pagina * righePerPagina_, righePerPagina_);
        MySql::UltimaQuery = sql;
        if (!MySql::ApriRecordset(q_.target, rs, sql)) {
            errore_ = MySql::UltimoErrore;
            main_prg::ScriviLog("### Errore nel leggere la pagina della griglia [ " + errore_ + " ] " + sql);
            return false;
        }
        righe.reserve(rs.RecordCount());
        const int n = rs.FieldCount();
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList r;
            r.reserve(n);
            for (int c = 0; c < n; ++c)
                r << Fuzioni::TXT(rs.Field(c));
            righe << r;
        }
    }
    beginResetModel();
    righe_ = std::move(righe);
    pagina_ = pagina;
    endResetModel();
    emit PaginaCaricata();
    return true;
}

bool ModelloPaginato::Apri(const Interrogazione &q, int righePerPagina, int pagina)
{
    reset(q);
    errore_.clear();
    // Must be set before leggiPagina, which divides by it in NumeroPagine. The minimum of 1
    // prevents a division by zero.
    righePerPagina_ = std::max(1, righePerPagina);
    if (!conta() || !leggiPagina(pagina)) {
        // The count may have succeeded before the page read failed, so the total goes back to 0
        // along with the rows. The error text survives, and the query stays stored for a later
        // Aggiorna.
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
    return leggiPagina(pagina);
}

bool ModelloPaginato::Aggiorna()
{
    if (q_.tabella.isEmpty())
        return false;
    // Counting first lets the page number follow a shrinking result: on page 2 of 101 rows at 50 a
    // page, losing one row leaves 2 pages and page 1 is shown.
    return conta() && leggiPagina(pagina_);
}

bool ModelloPaginato::Ordina(int colonna, bool crescente)
{
    if (colonna < 0 || colonna >= q_.colonne.size() || q_.tabella.isEmpty())
        return false;
    const QString chiave = q_.colonne[colonna].chiave;
    // The chosen column goes to the front and its earlier entry is dropped, while the other
    // entries remain as tie-breakers. "nome asc, data desc" sorted upwards on data becomes "data
    // asc, nome asc". The database does the sorting, so it covers the whole result and not just
    // the loaded page.
    QStringList resto;
    for (const QString &p : q_.ordine.split(',', Qt::SkipEmptyParts)) {
        const QString voce = Fuzioni::Trim(p);
        if (voce.section(' ', 0, 0).compare(chiave, Qt::CaseInsensitive) != 0)
            resto << voce;
    }
    q_.ordine = (QStringList{chiave + (crescente ? " asc" : " desc")} + resto).join(", ");
    return leggiPagina(0);
}

// Reloads nothing: the new size counts from the next page read.
void ModelloPaginato::ImpostaRighePerPagina(int righe) { righePerPagina_ = std::max(1, righe); }

int ModelloPaginato::NumeroPagine() const
{
    // Rounds up: 101 rows at 50 a page give (101 + 49) / 50 = 3. An empty result still counts as
    // one page.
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

QString ModelloPaginato::Testo(int riga, int colonna) const
{
    if (riga < 0 || riga >= righe_.size())
        return {};
    return righe_[riga].value(colonna);
}

void ModelloPaginato::ImpostaTesto(int riga, int colonna, const QString &testo)
{
    if (riga < 0 || riga >= righe_.size() || colonna < 0 || colonna >= righe_[riga].size())
        return;
    // Changes the loaded page in memory only; the next page read replaces it with the database's
    // value.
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
            // The number stored is the position among the visible columns, not the index in the
            // query, because hidden columns are left out of the exported rows. The list is
            // appended to, not emptied first.
            if (colonneNumeriche && q_.colonne[c].numerica)
                *colonneNumeriche << int(visibili.size());
            visibili << c;
            intestazione << q_.colonne[c].titolo;
        }
    // The titles are the first row, even when no query is open. After a failed block `righe` still
    // holds what was read before it, so the result must be checked.
    righe.clear();
    righe << intestazione;
    if (q_.tabella.isEmpty())
        return true;
    for (int offset = 0;; offset += RigheBlocco) {
        MySql::Recordset rs;
        const QString sql = q_.SqlPagina(offset, RigheBlocco);
        MySql::UltimaQuery = sql;
        if (!MySql::ApriRecordset(q_.target, rs, sql))
            return false;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList r;
            r.reserve(visibili.size());
            for (int c : visibili)
                r << Fuzioni::TXT(rs.Field(c));
            righe << r;
        }
        // A block that is not full is the last one: 12000 rows take reads of 5000, 5000 and 2000.
        // An exact multiple such as 10000 takes one more read, which comes back empty.
        if (rs.RecordCount() < RigheBlocco)
            return true;
    }
}

int ModelloPaginato::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(righe_.size()); }

int ModelloPaginato::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(q_.colonne.size());
}

QVariant ModelloPaginato::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= righe_.size() || index.column() >= q_.colonne.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return righe_[index.row()].value(index.column());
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
    // Row numbers run on across pages: the first row of page 2 at 50 a page is 2 * 50 + 0 + 1 =
    // 101.
    return QString::number(pagina_ * righePerPagina_ + section + 1);
}

} // namespace griglia
