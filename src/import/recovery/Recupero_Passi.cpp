#include "import/recovery/Recupero_Passi.h"

#include "import/Lettore_Preavviso.h"
#include "platform/UiPort.h"
#include "shared/Fuzioni_Appalti.h"
#include "shared/Fuzioni_Numeri.h"
#include "shared/Fuzioni_Tabelle.h"
#include "shared/Fuzioni_Testo.h"
#include "shared/TestoAnsi.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace recupero {

EnteLetture EnteDellaLavorazione(const QString &lavorazioneId)
{
    EnteLetture e;
    const QString id = Fuzioni::Trim(lavorazioneId);
    if (!Fuzioni::IsIntero(id)) {
        e.errore = "lavorazione non valida: " + lavorazioneId;
        return e;
    }
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select codice_ente from letture where lavorazione_id = ? limit 1", {id.toLongLong()},
                       "nella ricerca dell'ente della lavorazione")) {
        e.errore = MySql::UltimoErrore;
        return e;
    }
    if (rs.Eof()) {
        e.errore = "la lavorazione non ha letture";
        return e;
    }
    e.codice = rs.TxtNum("codice_ente").toInt();
    if (e.codice < 0 || e.codice >= int(Fuzioni::TabellaEnti.size())) {
        e.errore = "codice ente fuori tabella: " + QString::number(e.codice);
        return e;
    }
    e.nome = Fuzioni::TabellaEnti[size_t(e.codice)].ente_nome.toUpper();
    return e;
}

QString NomeEnteAppalto(const QString &appalto)
{
    bool ok = false;
    const int id = Fuzioni::Trim(appalto).toInt(&ok);
    if (!ok || id < 0 || id >= int(Fuzioni::TabellaAppalti.size()))
        return {};
    return Fuzioni::TabellaAppalti[size_t(id)].ente_nome;
}

Fuzioni::Avanzamento *AvanzamentoConsole()
{
    return nullptr;
}

QString ScegliFile(const Contesto &contesto, const QString &titolo, const QString &modello)
{
    QString cartella = contesto.cartella;
    if (cartella.isEmpty() || !QFileInfo(cartella).isDir())
        cartella = QDir::homePath();
    const ui::Answer a = ui::openFile(titolo, cartella, modello + " " + modello.toUpper());
    return a.accepted ? a.text : QString();
}

bool NomeVuoto(const QString &nome)
{
    return Fuzioni::Trim(nome).isEmpty();
}

EsitoChiave FileNonSelezionato()
{
    return EsitoChiave::Rifiuto("!", "File non selezionato", "Azione annullata");
}

bool FileDelTipo(const QString &nome, const QString &estensione)
{
    return nome.right(3).toLower() == estensione && QFileInfo(nome).isFile();
}

std::optional<QStringList> LeggiRighe(const QString &percorso, QString &errore)
{
    importazione::LettoreRigheAnsi lettore;
    if (!lettore.Apri(percorso, true)) {
        errore = "Impossibile aprire il file " + QDir::toNativeSeparators(percorso) + ": " + lettore.TestoErrore();
        return std::nullopt;
    }
    if (importazione::CodificaDelFile(percorso) == importazione::CodificaFile::Utf8)
        lettore.ImpostaUtf8(true);
    QStringList righe;
    QString riga;
    while (lettore.Prossima(riga))
        righe << riga;
    if (lettore.Errore()) {
        errore = "Errore nella lettura del file " + QDir::toNativeSeparators(percorso) + ": " + lettore.TestoErrore();
        return std::nullopt;
    }
    return righe;
}

std::optional<quint64> Codice(const QString &testo)
{
    const QString t = Fuzioni::Trim(testo);
    if (!Fuzioni::IsNumeric(t))
        return std::nullopt;
    if (Fuzioni::IsIntero(t)) {
        bool ok = false;
        const quint64 n = t.toULongLong(&ok);
        return ok && n > 0 ? std::optional<quint64>(n) : std::nullopt;
    }
    const double v = Fuzioni::ValoreNumerico(t);
    if (v >= 1 && v < 9007199254740992.0 && std::floor(v) == v)
        return quint64(v);
    return std::nullopt;
}

bool InserisciRighe(int target, const QString &tabella, const QStringList &colonne, const QList<QVariantList> &righe,
                    const QString &contesto)
{
    constexpr qsizetype blocco = 500;
    const QString segnaposti = "(" + QStringList(colonne.size(), "?").join(", ") + ")";
    for (qsizetype da = 0; da < righe.size(); da += blocco) {
        QString sql = "insert into " + tabella + " (" + colonne.join(", ") + ") values ";
        QVariantList valori;
        const qsizetype a = std::min(righe.size(), da + blocco);
        for (qsizetype r = da; r < a; ++r) {
            sql += (r > da ? ", " : "") + segnaposti;
            valori << righe[r];
        }
        if (!MySql::Esegui(target, sql, valori, contesto))
            return false;
    }
    return true;
}

EsitoChiave SuLetture(file_ente::Per per, const QString &lavorazione, const QStringList &colonne,
                      const QString &contesto, const Applicazione &applica)
{
    MySql::Transazione t(1);
    if (!t.Ok())
        return EsitoChiave::Guasto(MySql::UltimoErrore);
    file_ente::LettureLavorazione letture;
    if (!letture.Carica(per, lavorazione, colonne, contesto))
        return EsitoChiave::Guasto(MySql::UltimoErrore);
    EsitoChiave e = applica(letture);
    if (!e.ok)
        return e;
    if (!letture.Scrivi(contesto) || !t.Commit())
        return EsitoChiave::Guasto(MySql::UltimoErrore);
    return e;
}

bool InStato(const file_ente::LettureLavorazione &letture, int i, const QStringList &stati)
{
    return stati.contains(letture.Testo(i, "stato"));
}

QString PuliziaContatto(const QString &contatto, bool minuscolo)
{
    QString c = minuscolo ? contatto.toLower() : contatto;
    c.remove(' ').remove("+39");
    if (!c.isEmpty() && !c.contains('@'))
        c = importazione::Pulizia_telefono_218(c);
    return c;
}

QStringList Campi(const QString &riga)
{
    return riga.isEmpty() ? QStringList() : riga.split(';');
}

EsitoChiave CampiInsufficienti(int riga, int campi, int servono)
{
    return EsitoChiave::Guasto("riga " + QString::number(riga) + ": " + QString::number(campi) +
                               " campi, ne servono almeno " + QString::number(servono));
}

void LogUtente(const QString &testo, const QString &lavorazione)
{
    if (main_prg::IdUtilizzatore > 0)
        main_prg::ScriviLogUtilizzatore("Funzione Speciale", testo, lavorazione);
}

} // namespace recupero
