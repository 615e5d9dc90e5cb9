#include "import/recovery/Recupero_Magazzino.h"

#include "import/recovery/Recupero_Passi.h"
#include "import/recovery/Recupero_Regole.h"
#include "import/sidefiles/File_Ente.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"
#include "startup/main_prg_Messaggi.h"

#include <QSet>

namespace recupero::magazzino {

namespace {

const QString Contatore = QStringLiteral("contatore");

QString campo(const QStringList &f, int i)
{
    return f.value(i);
}

QList<Variante> costruisci()
{
    QList<Variante> t;

    Variante generale;
    generale.chiave = "MAGAZZINO";
    generale.titolo = "MAGAZZINO";
    generale.campi = 5;
    generale.campoTest = 0;
    generale.matricola = [](const QStringList &f) { return campo(f, 0); };
    generale.colonne = {"articolo", "matricola", "descrizione", "note"};
    generale.valori = [](const QStringList &f, const QString &m, const QString &, const QString &) {
        return QVariantList{Contatore, m, campo(f, 4), campo(f, 1) + " - " + campo(f, 2)};
    };
    t << generale;

    Variante melvotana;
    melvotana.chiave = "MELVOTANA-MAGAZZINO-TRUMELA";
    melvotana.titolo = "MAGAZZINO";
    melvotana.campi = 6;
    melvotana.campoTest = 1;
    melvotana.enteId = 27;
    melvotana.duplicato = Duplicato::DomandaDesidera;
    melvotana.numeri = {"diametro", "cifre"};
    melvotana.matricola = [](const QStringList &f) { return campo(f, 1); };
    melvotana.colonne = {"articolo", "matricola", "diametro", "anno", "cifre", "descrizione", "ente_id"};
    melvotana.valori = [](const QStringList &f, const QString &m, const QString &, const QString &) {
        return QVariantList{Contatore, m, campo(f, 2), campo(f, 4), campo(f, 5), campo(f, 3), 27};
    };
    t << melvotana;

    // The group of four: an article of any kind, duplicates only among the key's own client.
    const QList<std::pair<QString, int>> gruppo = {
        {"ILVO-MAGAZZINO", 1}, {"PEBRU ZEDARU-MAGAZZINO", 1}, {"CUVREL_SOST-MAGAZZINO", 2}, {"FRUM-MAGAZZINO", 3}};
    for (const auto &[chiave, ente] : gruppo) {
        Variante v;
        v.chiave = chiave;
        v.titolo = QString(chiave).replace('-', ' ');
        v.campi = 3;
        v.campoTest = 0;
        v.enteId = ente;
        v.duplicatoPerEnte = true;
        v.duplicato = Duplicato::Conta;
        v.riepilogo = true;
        v.matricola = [](const QStringList &f) { return campo(f, 1); };
        v.colonne = {"articolo", "matricola", "ente_id", "data_in", "note"};
        v.valori = [id = ente](const QStringList &f, const QString &m, const QString &, const QString &adesso) {
            return QVariantList{Fuzioni::Trim(campo(f, 0)).toLower(), m, id, adesso, campo(f, 2)};
        };
        t << v;
    }

    for (const char *chiave : {"U7U-MAGAZZINO", "U7U-TOXU"}) {
        Variante v;
        v.chiave = chiave;
        v.titolo = "MAGAZZINO";
        v.campi = 3;
        v.campoTest = 2;
        v.enteId = 25;
        v.modello = Modello::Settimo;
        v.matricola = [](const QStringList &f) { return campo(f, 2); };
        v.colonne = {"articolo", "matricola", "bancale", "scatola", "descrizione", "ente_id"};
        v.valori = [](const QStringList &f, const QString &m, const QString &modello, const QString &) {
            return QVariantList{Contatore, m, campo(f, 0), campo(f, 1), modello, 25};
        };
        t << v;
    }

    Variante glumo;
    glumo.chiave = "GLUMO-MAGAZZINO";
    glumo.titolo = "MAGAZZINO";
    glumo.campi = 3;
    glumo.campoTest = 2;
    glumo.enteId = 26;
    glumo.modello = Modello::QuartoQuintoSettimo;
    glumo.matricola = [](const QStringList &f) { return campo(f, 2); };
    glumo.colonne = {"articolo", "matricola", "bancale", "scatola", "descrizione", "ente_id"};
    glumo.valori = [](const QStringList &f, const QString &m, const QString &modello, const QString &) {
        return QVariantList{Contatore, m, campo(f, 0) + " ", campo(f, 1) + " ", modello, 26};
    };
    t << glumo;

    Variante bumo;
    bumo.chiave = "BUMO-MAGAZZINO";
    bumo.titolo = "BUMO MAGAZZINO";
    bumo.campi = 10;
    bumo.campoTest = 0;
    bumo.enteId = 7;
    bumo.duplicatoPerEnte = true;
    bumo.numeri = {"anno"};
    bumo.matricola = [](const QStringList &f) { return campo(f, 3); };
    bumo.colonne = {"articolo", "matricola", "descrizione", "modello", "anno",
                    "diametro", "cifre",     "ente_id",     "data_in"};
    bumo.valori = [](const QStringList &f, const QString &m, const QString &, const QString &adesso) {
        return QVariantList{Contatore,   m,           campo(f, 0) + "-" + campo(f, 8),
                            campo(f, 1), campo(f, 2), campo(f, 7),
                            campo(f, 9), 7,           adesso};
    };
    t << bumo;

    // The full-record keys, one client id each.
    const QList<std::pair<QString, int>> completi = {
        {"WUQ-MAGAZZINO", 1},        {"QOX-MAGAZZINO", 3},     {"GORTEL-MAGAZZINO", 4}, {"SOLTU-MAGAZZINO", 5},
        {"DOMBREVASI-MAGAZZINO", 6}, {"GUSAVO-MAGAZZINO", 10}, {"ZOX-MAGAZZINO", 11}};
    for (const auto &[chiave, ente] : completi) {
        Variante v;
        v.chiave = chiave;
        v.titolo = "WUQ MAGAZZINO";
        v.campi = 8;
        v.campoTest = 0;
        v.enteId = ente;
        v.duplicatoPerEnte = true;
        v.numeri = {"anno", "lunghezza", "lettura_iniziale"};
        const bool qox = chiave == "QOX-MAGAZZINO";
        v.matricola = [qox](const QStringList &f) {
            QString m = campo(f, 0);
            return qox ? m.replace("3F200", "F2-") : m;
        };
        v.colonne = {"articolo",  "matricola",        "descrizione", "modello", "anno",   "diametro",
                     "lunghezza", "lettura_iniziale", "cifre",       "ente_id", "data_in"};
        v.valori = [id = ente](const QStringList &f, const QString &m, const QString &, const QString &adesso) {
            return QVariantList{campo(f, 7).toLower(), m,           campo(f, 1), campo(f, 3), campo(f, 5), campo(f, 1),
                                campo(f, 2),           campo(f, 4), campo(f, 6), id,          adesso};
        };
        t << v;
    }
    return t;
}

// A serial as the database compares it: letters in either case, blanks at its end not counted.
QString chiaveMatricola(const QString &m)
{
    QString k = m.toUpper();
    while (k.endsWith(' '))
        k.chop(1);
    return k;
}

// The serials already in store for the variant; with `blocca` they stay locked until the transaction ends.
bool presenti(const Variante &v, bool blocca, QSet<QString> &insieme)
{
    QString sql = "select matricola from magazzino";
    QVariantList valori;
    if (v.duplicatoPerEnte) {
        sql += " where ente_id = ?";
        valori << v.enteId;
    }
    if (blocca)
        sql += " for update";
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, sql, valori, "nella lettura del magazzino"))
        return false;
    insieme.clear();
    for (; !rs.Eof(); rs.MoveNext())
        insieme.insert(chiaveMatricola(rs.Txt(0)));
    return true;
}

bool chiediDuplicato(const Variante &v, const QString &matricola)
{
    const QString verbo = v.duplicato == Duplicato::DomandaDesidera ? "si desidera" : "si desidra";
    return main_prg::MostraMessaggio("?", "Errore matricola duplicata",
                                     "La matricola: " + matricola + " è già presente in magazzino, " + verbo +
                                         " proseguire con l'inserimento passando alla matricola successiva? ");
}

struct Articolo {
    QString matricola;
    QVariantList valori;
};

} // namespace

const Variante *VarianteDi(const QString &chiave)
{
    static const QList<Variante> tabella = costruisci();
    for (const Variante &v : tabella)
        if (v.chiave == chiave)
            return &v;
    return nullptr;
}

QString ModelloDa(Modello regola, const QString &m)
{
    switch (regola) {
    case Modello::Nessuno:
        return {};
    case Modello::Settimo: {
        const QChar c = m.size() >= 7 ? m[6] : QChar();
        return c == 'L' || c == 'K' ? "GEMIS" : c == 'J' ? "GESIS" : c == 'M' ? "GETIS" : QString();
    }
    case Modello::QuartoQuintoSettimo: {
        const QString tipo = m.mid(3, 2);
        const QChar c = m.size() >= 7 ? m[6] : QChar();
        if (tipo == "4E" && c == 'K')
            return "GEMIS";
        if (tipo == "4E" && c == 'M')
            return "GETIS";
        if (tipo == "9S" && c == 'N')
            return "GEMIS";
        return {};
    }
    }
    return {};
}

EsitoChiave Carica(const Variante &v, const QString &file, const QDateTime &adesso, Fuzioni::Avanzamento *avanzamento)
{
    QString errore;
    const auto righe = file_ente::LeggiRighe(file, errore);
    if (!righe)
        return EsitoChiave::Guasto(errore);
    QSet<QString> inMagazzino;
    if (!presenti(v, false, inMagazzino))
        return EsitoChiave::Guasto(MySql::UltimoErrore);
    const QString ora = adesso.toString("yyyy-MM-dd hh:mm:ss");

    EsitoChiave esito;
    QList<Articolo> articoli;
    QSet<QString> nelFile;
    for (int n = 0; n < righe->size(); ++n) {
        const QStringList f = righe->at(n).split(';');
        if (f.size() < v.campi)
            return EsitoChiave::Guasto("riga " + QString::number(n + 1) + ": " + QString::number(f.size()) +
                                       " campi, ne servono almeno " + QString::number(v.campi));
        if (n == 0)
            continue;
        ++esito.lette;
        const QString matricola = v.matricola(f);
        if (campo(f, v.campoTest).isEmpty()) {
            ++esito.scartate;
            continue;
        }
        const QString modello = ModelloDa(v.modello, matricola);
        // This meter family must name its model: a serial without one stops the whole list.
        if (v.modello == Modello::QuartoQuintoSettimo && modello.isEmpty())
            return EsitoChiave::Rifiuto("!", "Problema caricamento",
                                        "la matricola " + matricola +
                                            " non permette identificazione del modello di contatore. Procedura "
                                            "interrotta");
        const QVariantList valori = v.valori(f, matricola, modello, ora);
        bool numeriValidi = true;
        for (const QString &colonna : v.numeri) {
            const qsizetype i = v.colonne.indexOf(colonna);
            const QString t = valori.value(i).toString();
            numeriValidi = numeriValidi && Fuzioni::IsNumeric(t);
        }
        if (!numeriValidi) {
            ++esito.scartate;
            continue;
        }
        const QString k = chiaveMatricola(matricola);
        if (inMagazzino.contains(k) || nelFile.contains(k)) {
            ++esito.abbinate;
            // The list goes in whole or not at all: a No leaves the store as it was, and says so.
            if (v.duplicato != Duplicato::Conta && !chiediDuplicato(v, matricola))
                return EsitoChiave::Rifiuto("!", "Procedura interrotta",
                                            "Nessun articolo caricato: il caricamento si è fermato alla riga " +
                                                QString::number(n + 1) + ", matricola " + matricola +
                                                " già presente in magazzino");
            continue;
        }
        nelFile.insert(k);
        QVariantList scritti = valori;
        for (const QString &colonna : v.numeri) {
            const qsizetype i = v.colonne.indexOf(colonna);
            scritti[i] = Fuzioni::NumeroSql(scritti[i].toString());
        }
        articoli << Articolo{matricola, scritti};
        Fuzioni::AggiornaAvanzamento(avanzamento, n, int(righe->size()));
    }

    MySql::Transazione t(1);
    if (!t.Ok())
        return EsitoChiave::Guasto(MySql::UltimoErrore);
    // Another workstation may have loaded some of these serials meanwhile.
    if (!presenti(v, true, inMagazzino))
        return EsitoChiave::Guasto(MySql::UltimoErrore);
    QList<QVariantList> righeDb;
    for (const Articolo &a : articoli) {
        if (inMagazzino.contains(chiaveMatricola(a.matricola))) {
            ++esito.abbinate;
            continue;
        }
        righeDb << a.valori;
    }
    if (!file_ente::InserisciRighe(1, "magazzino", v.colonne, righeDb, "nel caricamento del magazzino") || !t.Commit())
        return EsitoChiave::Guasto(MySql::UltimoErrore);
    esito.modificate = int(righeDb.size());
    if (v.riepilogo)
        esito.Rapporto("", "Zux 4",
                       "Procedura conclusa. Record caricati: " + QString::number(esito.modificate) +
                           ". Record non caricati perchè già presenti: " + QString::number(esito.abbinate));
    else
        esito.Rapporto("", "Zux 4", "Procedura conclusa");
    return esito;
}

} // namespace recupero::magazzino

namespace recupero::regole {

EsitoChiave Magazzino(const Contesto &c, Contatori &)
{
    const magazzino::Variante *v = magazzino::VarianteDi(c.chiave);
    if (!v)
        return EsitoChiave::Guasto("chiave di magazzino sconosciuta: " + c.chiave);
    return ConFile(c, {v->titolo, "*.csv", {}}, [&](const QString &f) {
        return magazzino::Carica(*v, f, QDateTime::currentDateTime(), c.avanzamento);
    });
}

} // namespace recupero::regole
