#pragma once
// A table model that shows one page of a query's rows: the database counts the rows and gives one
// page at a time (LIMIT/OFFSET), so that a work order of hundreds of thousands of readings is never
// read whole. When the rows have a key, a page is first read as its keys alone and its rows are read
// in blocks as they are shown or asked for, so a page is cheap however wide its columns, and its rows
// stay the ones it was opened with while others change the table. The main window's readings grid
// and grouped grid sit on it.

#include "mainwindow/grid/Griglia_Colonne.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QVector>

namespace griglia {

// What a paged grid shows: the columns (each with its SQL expression) of `tabella` under `where`,
// grouped by `gruppo` when that is not empty, ordered by `ordine`.
struct Interrogazione {
    int target = 1;
    QString tabella;
    QVector<Colonna> colonne;
    QString where;  // without "where"; empty: every row
    QString gruppo; // GROUP BY list; empty: one row per table row
    QString ordine; // ORDER BY list
    QString chiave; // a column naming one row (one of `colonne`); empty: pages are read whole
    // SELECT of every row (of its keys alone with `soloChiavi`); `conta` has the server count every
    // row of the query as well (read with FOUND_ROWS() right after).
    QString SqlTutte(bool conta = false, bool soloChiavi = false) const;
    // The same, one page of it.
    QString SqlPagina(int offset, int righe, bool conta = false, bool soloChiavi = false) const;
    // SELECT of the rows with the given keys (whole numbers).
    QString SqlRighe(const QStringList &chiavi) const;
};

class ModelloPaginato : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModelloPaginato(QObject *parent = nullptr);

    // Counts the rows and reads page `pagina` (0 = the first; past the end: the last). False, with
    // the model emptied, when a statement fails (UltimoErrore() tells why).
    bool Apri(const Interrogazione &q, int righePerPagina, int pagina = 0);
    // Reads another page of the same query (the count is kept).
    bool VaiAPagina(int pagina);
    // Counts and reads the current page again.
    bool Aggiorna();
    // Sorts by one column (server side); the current page becomes the first.
    bool Ordina(int colonna, bool crescente);
    // Empties the model (no query).
    void Svuota();

    const Interrogazione &Query() const { return q_; }
    int Totale() const { return totale_; }
    int Pagina() const { return pagina_; }
    int NumeroPagine() const;
    int RighePerPagina() const { return righePerPagina_; }
    void ImpostaRighePerPagina(int righe);
    QString UltimoErrore() const { return errore_; }

    const QVector<Colonna> &Colonne() const { return q_.colonne; }
    // Column of a key, letter case ignored; -1 when none.
    int IndiceColonna(const QString &chiave) const;
    QString Testo(int riga, int colonna) const;
    // True when the rows (model rows) hold what the database holds: rows whose block could not be read
    // are read again, and false when one still cannot be (its cells would be empty, not its values).
    bool Lette(const QList<int> &righe) const;
    void ImpostaTesto(int riga, int colonna, const QString &testo);
    void ImpostaLarghezza(int colonna, int twips);

    // Every row of the query (all pages) as cell texts, visible columns only, header first.
    // False when the read fails, also after some of its rows came: `righe` is then not the grid.
    bool TutteLeRighe(QList<QStringList> &righe, QList<int> *colonneNumeriche = nullptr) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // After a page was read (rows, count or columns changed).
    void PaginaCaricata();

private:
    bool leggiPagina(int pagina, bool conta);
    void reset(const Interrogazione &q);
    // Reads the block of rows that holds `riga`, when the page is read by keys.
    void caricaBlocco(int riga) const;

    Interrogazione q_;
    mutable QVector<QStringList> righe_;
    QStringList chiavi_;             // the page's keys, when read by keys
    mutable QVector<bool> caricate_; // rows already read
    mutable QVector<bool> fallite_;  // rows whose read failed: only their key is known
    int colonnaChiave_ = -1;
    int totale_ = 0;
    int pagina_ = 0;
    int righePerPagina_ = 1000;
    QString errore_;
};

} // namespace griglia
