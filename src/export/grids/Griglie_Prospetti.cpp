/*
 * Turns a table of columns into grid text: titles become the header, and each column's source or
 * field becomes a cell of the reading's row. Aggiungi does both steps; branches that must act in
 * between call Intestazione and Riga themselves. The header depends on the grid having no rows, so
 * it has to come before the first row.
 */
#include "export/grids/Griglie_Prospetti.h"

#include "export/grids/Griglie_Fonti.h"

namespace esportazione::griglie {

QStringList Titoli(const Prospetto &p)
{
    QStringList t;
    // Titles are decoded as UTF-8 because some hold characters outside ASCII, such as the degree
    // sign in "N° CIFRE".
    for (const Colonna &k : p.campi)
        t << QString::fromUtf8(k.titolo);
    return t;
}

QStringList Valori(const ContestoGriglie &c, const Prospetto &p)
{
    QStringList v;
    // A source wins over campo, which is why columns with one can leave campo null.
    for (const Colonna &k : p.campi)
        v << (k.sorgente ? k.sorgente(c) : Campo(c, k.campo));
    return v;
}

void Intestazione(GrigliaReport &g, int colonne, const QStringList &titoli, const QString &separatore,
                  const QString &coda)
{
    if (g.Rows() > 0)
        return;
    g.SetCols(colonne);
    g.AddItem(titoli.join(separatore) + coda);
}

void Intestazione(ContestoGriglie &c, const Prospetto &p)
{
    Intestazione(c.g.g(p.griglia), p.colonne, Titoli(p), p.separatore, p.coda);
}

void Riga(ContestoGriglie &c, const Prospetto &p)
{
    // Every value is made before the row is added: a failing source adds nothing.
    const QString riga = Valori(c, p).join(p.separatore) + p.coda;
    c.g.g(p.griglia).AddItem(riga);
}

void Aggiungi(ContestoGriglie &c, const Prospetto &p)
{
    Intestazione(c, p);
    Riga(c, p);
}

QString Campo(const ContestoGriglie &c, const char *nome)
{
    const QLatin1String n(nome);
    if (n == QLatin1String("latitudine") || n == QLatin1String("longitudine"))
        return Coordinata(c.lettura, n);
    return c.lettura[n];
}

bool Impostato(const QString &codice)
{
    return !codice.isEmpty() && codice != u"0";
}

QString SenzaZero(const QString &codice)
{
    return codice == u"0" ? QString() : codice;
}

QString Vuota(const ContestoGriglie &)
{
    return {};
}

} // namespace esportazione::griglie
