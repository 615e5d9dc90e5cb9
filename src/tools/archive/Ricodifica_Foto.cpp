#include "tools/archive/Ricodifica_Foto.h"

#include "platform/Paths.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/files/Fuzioni_File.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace ricodifica_foto {

namespace {

EsitoRicodifica errore(const QString &testo)
{
    EsitoRicodifica e;
    static_cast<esiti::Esito &>(e) = esiti::Esito::Errore("", "Zux 4", testo);
    return e;
}

// The reading of the photo's sequence in the work order; false when not exactly one.
bool lettura(const QString &idLavorazione, const QString &sequenza, QString &pdr, QString &data)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select pdr, data_lettura from letture where lavorazione_id = ? and sequenza = ?",
                       {idLavorazione.toLongLong(), sequenza.toLongLong()}, "nella ricodifica delle foto") ||
        rs.RecordCount() != 1)
        return false;
    pdr = rs.Txt("pdr");
    data = rs.Txt("data_lettura");
    return true;
}

} // namespace

QString NuovoNome(const QString &nomeSorgente, const QString &pdr, const QString &dataLettura)
{
    const QStringList campi = QFileInfo(nomeSorgente).completeBaseName().split('_');
    const QStringList data = Fuzioni::Trim(dataLettura).split('/');
    if (campi.size() < 5 || campi[4].isEmpty() || data.size() != 3 || Fuzioni::Trim(pdr).isEmpty())
        return {};
    // The supply point comes from client data: it must stay one name inside the folder.
    return Fuzioni::NomeCartellaSicuro(pdr) + "_" + data[2] + data[1] + data[0] + "_" +
           Fuzioni::NomeCartellaSicuro(campi[4].left(1)) + ".jpg";
}

EsitoRicodifica Ricodifica(const QString &idLavorazione, const QString &numero, const QString &dirFoto)
{
    const QString sei = Fuzioni::RiempiCampo(Fuzioni::Trim(numero), "N", 6);
    const QString sorgente = QDir(dirFoto).filePath("lav_" + sei);
    EsitoRicodifica e;
    e.cartella = QDir(dirFoto).filePath("RICODIFICA/lav_" + sei);
    if (!QDir().mkpath(e.cartella))
        return errore("Cartella non creata: " + e.cartella);
    static const QRegularExpression sequenzaValida(QStringLiteral("^[0-9]{1,9}$"));
    const QStringList foto = QDir(sorgente).entryList({sei + "*.jpg"}, QDir::Files, QDir::Name);
    for (const QString &nome : foto) {
        const QString sequenza = nome.section('_', 1, 1);
        if (!sequenzaValida.match(sequenza).hasMatch()) {
            e.nonCopiate << nome + " (nome non riconosciuto)";
            continue;
        }
        QString pdr, data;
        if (!lettura(idLavorazione, sequenza, pdr, data)) {
            EsitoRicodifica fermo = errore("Attenzione! errore nel reperire i dati sul database");
            fermo.copiate = e.copiate;
            return fermo;
        }
        const QString nuovo = NuovoNome(nome, pdr, data);
        if (nuovo.isEmpty()) {
            e.nonCopiate << nome + " (pdr, data o nome non adatti)";
            continue;
        }
        const QString destinazione = QDir(e.cartella).filePath(nuovo);
        if (QFileInfo::exists(destinazione))
            ++e.giaPresenti;
        else if (platform::paths::copyFile(QDir(sorgente).filePath(nome), destinazione))
            ++e.copiate;
        else
            e.nonCopiate << nome + " (copia non riuscita)";
    }
    return e;
}

void RicodificaFoto()
{
    const auto &console = funzioni_speciali::ConsoleAperta;
    const QList<Fuzioni::RigaLavorazione> scelte =
        console.lavorazioniSelezionate ? console.lavorazioniSelezionate() : QList<Fuzioni::RigaLavorazione>{};
    if (scelte.size() != 1) {
        main_prg::MostraMessaggio("", "Zux 4", "Questa funzione richiede la selezione di una lavorazione");
        return;
    }
    const Fuzioni::RigaLavorazione &l = scelte.first();
    if (!main_prg::MostraMessaggio("?", "Zux 4", "Vuoi ricodificare le foto della lavorazione " + l.lav + " ?"))
        return;
    const EsitoRicodifica e = Ricodifica(l.id, l.lav, main_prg::DirFOTO);
    if (!esiti::Mostra(e))
        return;
    QString testo = "Le foto sono state ricodificate nella cartella " + e.cartella +
                    "\n\nCopiate: " + QString::number(e.copiate) + ", già presenti: " + QString::number(e.giaPresenti);
    if (!e.nonCopiate.isEmpty())
        testo += "\nNon copiate (" + QString::number(e.nonCopiate.size()) + "):\n" + e.nonCopiate.join('\n');
    main_prg::MostraMessaggio("", "Zux 4", testo);
}

void Registra()
{
    funzioni_speciali::RegistraProcedura("RicodificaFoto", [](const QVariantList &) {
        RicodificaFoto();
        return true;
    });
}

} // namespace ricodifica_foto
