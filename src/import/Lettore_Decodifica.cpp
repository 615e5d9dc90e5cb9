#include "import/Lettore_Decodifica.h"

#include "import/TestoAnsi.h"
#include "shared/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QDir>
#include <QFileInfo>

namespace Importazione {

QString FileInCartella(const QString &cartella, const QString &nome)
{
    const QDir dir(cartella);
    if (QFileInfo(dir.filePath(nome)).isFile())
        return dir.filePath(nome);
    const QStringList tutti = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &f : tutti)
        if (f.compare(nome, Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    return {};
}

namespace {

struct Fase {
    char lettera;
    int codice, descrizione;
    const char *tabella;
};

// The columns and fixed values of a side file's rows, and the update of a known code.
QString testaInsert(const Fase &f)
{
    switch (f.lettera) {
    case 'K':
        return "insert into locazioni (codice, Descrizione, ente_id, posizione) values ";
    case 'J':
    case 'R':
        return "insert into tabella_decodifica (CodiceFile, Codice, Descrizione) values ";
    default:
        return "insert into cataloghi (codice, Descrizione, ente_id, Nome_Campo) values ";
    }
}

QString tupla(const Fase &f, const QString &codice, const QString &descrizione, const QString &ente)
{
    using Fuzioni::TraApici;
    switch (f.lettera) {
    case 'K':
        return "(" + TraApici(codice) + "," + TraApici(descrizione) + "," + ente + ",'*')";
    case 'J':
    case 'R':
        return "('" + QString(QChar(f.lettera)) + "'," + TraApici(codice) + "," + TraApici(descrizione) + ")";
    default:
        return "(" + TraApici(codice) + "," + TraApici(descrizione) + "," + ente + ",'" + f.tabella + "')";
    }
}

const char *aggiornamento = " on duplicate key update Descrizione=values(Descrizione)";

constexpr int righePerIstruzione = 500;

void scrivi(const Fase &f, const QStringList &tuple)
{
    for (qsizetype da = 0; da < tuple.size(); da += righePerIstruzione) {
        const QStringList parte = tuple.mid(da, righePerIstruzione);
        if (MySql::EseguiQuery(1, testaInsert(f) + parte.join(',') + aggiornamento))
            continue;
        // A batch the database refuses is written row by row, so that only the refused rows are lost.
        for (const QString &t : parte)
            MySql::EseguiQuery(1, testaInsert(f) + t + aggiornamento);
    }
}

} // namespace

void carica_dati_decodifica(const QString &percorso_file, const QString &nome, qint16 enteId)
{
    static const Fase fasi[] = {{'F', 4, 20, "fabbricante"}, {'G', 8, 20, "modello"}, {'I', 8, 3, "classe"},
                                {'K', 3, 20, "locazioni"},   {'J', 5, 20, "J"},       {'R', 2, 20, "R"}};
    const qsizetype l = nome.indexOf('L');
    if (l < 0)
        return;
    const QString ente = Fuzioni::NUM_DB(QString::number(enteId));
    for (int i = 0; i < 6; ++i) {
        const Fase &f = fasi[i];
        QString nomeLaterale = nome;
        nomeLaterale[l] = QChar(f.lettera);
        const QString percorso = FileInCartella(percorso_file, nomeLaterale);
        if (percorso.isEmpty())
            continue;
        QStringList righe;
        if (!LeggiRigheAnsi(percorso, righe)) {
            main_prg::MostraMessaggio("#", "ERRORE caricamento dati di decodifica",
                                      "Errore alla fase " + QString::number(i + 1) + "\r\nContattare l'assistenza");
            return;
        }
        QStringList tuple;
        for (const QString &r : std::as_const(righe))
            tuple << tupla(f, r.left(f.codice), Fuzioni::Trim(r.mid(f.codice, f.descrizione)), ente);
        scrivi(f, tuple);
    }
}

} // namespace Importazione
