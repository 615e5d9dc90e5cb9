/*
 * Looks up fields in tables of texts and serves such tables from memory. Names match whatever
 * their case: columns by comparison, tables through an upper-cased key.
 */
#include "tools/migration/Mdb_Lettore.h"

namespace migrazione {

int TabellaMdb::Colonna(const QString &nome) const
{
    for (int i = 0; i < colonne.size(); ++i)
        if (colonne[i].compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

ValoreMdb TabellaMdb::Valore(int riga, const QString &colonna) const
{
    const int c = Colonna(colonna);
    // The last test covers a row shorter than the headings, which reads as Null too.
    if (c < 0 || riga < 0 || riga >= righe.size() || c >= righe[riga].size())
        return std::nullopt;
    return righe[riga][c];
}

void LettoreMdbMemoria::Aggiungi(const QString &nome, TabellaMdb tabella)
{
    // A table added again, even in another case, replaces the content but keeps its first name and
    // place in the list.
    if (!tabelle_.contains(nome.toUpper()))
        ordine_ << nome;
    tabelle_.insert(nome.toUpper(), std::move(tabella));
}

bool LettoreMdbMemoria::Tabelle(QStringList &nomi, QString &)
{
    nomi = ordine_;
    return true;
}

bool LettoreMdbMemoria::Leggi(const QString &tabella, TabellaMdb &tabella_letta, QString &errore)
{
    const auto t = tabelle_.constFind(tabella.toUpper());
    if (t == tabelle_.constEnd()) {
        errore = "Tabella " + tabella + " non trovata";
        return false;
    }
    tabella_letta = *t;
    return true;
}

} // namespace migrazione
