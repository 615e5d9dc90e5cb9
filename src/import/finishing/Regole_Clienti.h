#pragma once
// The finishing step's client blocks written as data: each block is the list of UPDATEs it sends
// to the staged rows, plus, where a block calls a routine or reads first, a step in code.
//
// A statement is "update <tabella> t <unione> set <assegna> where <filtro> [and (<condizione>)]".
// Inside the texts a short notation keeps the tables readable:
//   x(p,n)   the n characters of extra from position p       tx(p,n)  the same, trimmed
//   PREC     lettura_precedente_ente                         $ENTE    the contract's ente_id
//   $FORN    the contract's fornitura_id, quoted              $TIPO    tipo_fornitura, quoted
//   $LAV     the work order's id                              $FILE    the file filter on caricofile
// Every statement is limited to the import's rows by its filter; nothing here comes from outside
// text but the contract's values, which enter quoted.

#include "import/finishing/Fuzioni_OperazioniFinali.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace regole {

enum class Filtro {
    Lavorazione, // the work order and the import's files
    Progressivo, // the work order's progressivo and the import's files
    File,        // the import's files only
    Soltanto,    // the work order only, whatever the file
};

struct Istruzione {
    QString assegna;
    QString condizione = {};
    Filtro filtro = Filtro::Lavorazione;
    QString unione = {};  // joins after "t"; the staged table is always "t"
    QString tabella = {}; // a fixed table name in place of the step's
};

// One step of a block: a statement, or a piece of code (a routine call, a read first).
struct Passo {
    Passo(Istruzione i) : istruzione(std::move(i)) {}
    Passo(std::function<void(Fuzioni::PassoFinale &)> f) : codice(std::move(f)) {}
    Istruzione istruzione;
    std::function<void(Fuzioni::PassoFinale &)> codice;
};

struct Blocco {
    QStringList chiavi;
    QList<Passo> passi;
};

// Shorthands for the common cases.
inline Istruzione Su(const QString &assegna, const QString &condizione = {}, Filtro f = Filtro::Lavorazione)
{
    return {assegna, condizione, f};
}
inline Istruzione SuFile(const QString &assegna, const QString &condizione = {})
{
    return {assegna, condizione, Filtro::File};
}
inline Istruzione SuProgressivo(const QString &assegna, const QString &condizione = {})
{
    return {assegna, condizione, Filtro::Progressivo};
}
inline Istruzione Unito(const QString &unione, const QString &assegna, const QString &condizione = {},
                        Filtro f = Filtro::Lavorazione)
{
    return {assegna, condizione, f, unione};
}

// Patterns that several blocks share.
extern const QString BandaAperta;     // letmin = previous or 0, letmax = 99999999
extern const QString BandaSommata;    // previous + letmin / letmax, when both hold a digit
extern const QString VirgolaDecimale; // latitudine, longitudine with "," for "."
extern const QString MinimoSolito;    // letmin = previous or 0
Istruzione CartelloPreavviso(Filtro f = Filtro::Lavorazione);
QList<Passo> CivicoDopoVirgola(const QString &separatore);
QList<Passo> CivicoUltimaParola(Filtro f);
Istruzione LocalitaDelFile();
// "12 B" gives civico "12" and barrato "B"; a house number without a blank keeps it, barrato empty.
Istruzione CivicoConSpazio();
// civico = the last word of indirizzo (all of it without a blank), indirizzo = what precedes it.
Istruzione UltimaParolaCivico();
Istruzione UltimaParolaIndirizzo();
// Street codes: the street number and the town number joined, then looked up among the client's
// street names; the client's date yyyymmdd at 193 as dd/mm/yyyy; the meter state at 89.
Istruzione CodiceVia();
Istruzione DecodificaVie(const QString &condizione = {});
Istruzione DataPrecedenteDaExtra();
Istruzione StatoDaExtra();
// Yearly use from the daily use the client writes at 213 (five digits, three decimals at 219).
Istruzione ConsumoAnnuo(const QString &fattore);
// Street names decoded a hundred rows of the import at a time, with a progress text.
void DecodificaAFette(Fuzioni::PassoFinale &p);
// The channel and contact of the client's customer list; `soloSenzaCanale` keeps a channel set.
Istruzione RecapitoDaElenco(bool soloSenzaCanale);
// "0039" before telephone contacts (channels 1 and 3) that lack it.
Istruzione PrefissoTelefoni();
// The phase the step reports for what follows.
Passo Fase(int fase);
// "?" of the statement bound to `valori`; the step's log shows the statement with its "?".
void EseguiConValori(Fuzioni::PassoFinale &p, const Istruzione &i, const QVariantList &valori);

// The notation expanded for one run of the step.
QString Espandi(const QString &testo, const Fuzioni::PassoFinale &p);
// The condition that limits a statement to the import's rows of the staged table "t".
QString FiltroRighe(Filtro f, const Fuzioni::PassoFinale &p);
// The statement's text for one run of the step.
QString Testo(const Istruzione &i, const Fuzioni::PassoFinale &p);
void Esegui(const Blocco &b, Fuzioni::PassoFinale &p);

// The blocks of each group, in the order the step tries them.
QList<Blocco> PrimoGruppo();
QList<Blocco> SecondoGruppo();
QList<Blocco> TerzoGruppo();
QList<Blocco> QuartoGruppo();
// The blocks that run on the readings once the import's rows are copied.
QList<Blocco> TerzoGruppoDopoLaCopia();

// Registers every group with the finishing step; once per program.
void RegistraRegoleClienti();

} // namespace regole
