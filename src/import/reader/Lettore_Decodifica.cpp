#include "import/reader/Lettore_Decodifica.h"

#include "shared/files/TestoAnsi.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QDir>
#include <QFileInfo>

namespace importazione {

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
    const char *valore; // Nome_Campo of the catalogue, or the letter of the decoding table
};

// A known code gets the new description; a new one is added. The catalogue has no unique key (a
// value added by description has an empty code), so the merge looks the code up itself.
// False when the database refused the row (logged by EseguiQuery).
[[nodiscard]] bool scrivi(const Fase &f, const QString &codice, const QString &descrizione, qint16 ente)
{
    QString aggiorna, aggiungi;
    QVariantList chiave;
    switch (f.lettera) {
    case 'K':
        aggiorna = "update locazioni set Descrizione=? where ente_id=? and codice=? and posizione='*'";
        aggiungi = "insert into locazioni (Descrizione, ente_id, codice, posizione) values (?,?,?,'*')";
        chiave = {int(ente), codice};
        break;
    case 'J':
    case 'R':
        aggiorna = "update tabella_decodifica set Descrizione=? where CodiceFile=? and Codice=?";
        aggiungi = "insert into tabella_decodifica (Descrizione, CodiceFile, Codice) values (?,?,?)";
        chiave = {QString(QChar(f.lettera)), codice};
        break;
    default:
        aggiorna = "update cataloghi set Descrizione=? where ente_id=? and Nome_Campo=? and codice=?";
        aggiungi = "insert into cataloghi (Descrizione, ente_id, Nome_Campo, codice) values (?,?,?,?)";
        chiave = {int(ente), QString::fromLatin1(f.valore), codice};
    }
    const QVariantList parametri = QVariantList{descrizione} + chiave;
    if (!MySql::EseguiQuery(1, aggiorna, parametri))
        return false;
    return MySql::RigheModificate > 0 || MySql::EseguiQuery(1, aggiungi, parametri);
}

} // namespace

void carica_dati_decodifica(const QString &percorso_file, const QString &nome, qint16 enteId)
{
    static const Fase fasi[] = {{'F', 4, 20, "fabbricante"}, {'G', 8, 20, "modello"}, {'I', 8, 3, "classe"},
                                {'K', 3, 20, "locazioni"},   {'J', 5, 20, "J"},       {'R', 2, 20, "R"}};
    const qsizetype l = nome.indexOf('L');
    if (l < 0)
        return;
    for (int i = 0; i < 6; ++i) {
        const Fase &f = fasi[i];
        QString nomeLaterale = nome;
        nomeLaterale[l] = QChar(f.lettera);
        const QString percorso = FileInCartella(percorso_file, nomeLaterale);
        if (percorso.isEmpty())
            continue;
        QStringList righe;
        if (!LeggiRigheAnsi(percorso, righe)) {
            // The import goes on, its codes not decoded: its closing must not tell it done.
            main_prg::SegnalaPassoFallito("file di decodifica " + QFileInfo(percorso).fileName() + " non letto");
            main_prg::MostraMessaggio("#", "ERRORE caricamento dati di decodifica",
                                      "Errore alla fase " + QString::number(i + 1) + "\r\nContattare l'assistenza");
            return;
        }
        // A row the database refuses is logged and skipped; the operator learns how many.
        int rifiutate = 0;
        for (const QString &r : std::as_const(righe))
            if (!scrivi(f, r.left(f.codice), Fuzioni::Trim(r.mid(f.codice, f.descrizione)), enteId))
                ++rifiutate;
        if (rifiutate > 0)
            main_prg::MostraMessaggio("#", "ERRORE caricamento dati di decodifica",
                                      "Errore alla fase " + QString::number(i + 1) + ": " + QString::number(rifiutate) +
                                          " righe su " + QString::number(righe.size()) +
                                          " non salvate\r\nContattare l'assistenza");
    }
}

} // namespace importazione
