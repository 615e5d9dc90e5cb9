#include "tools/Funzioni_Speciali_Servizi.h"

#include "platform/UiPort.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/Fuzioni_Tabelle.h"
#include "startup/MySql.h"

#include <memory>

namespace funzioni_speciali {

namespace {

int primoValore(const QString &colonna, int lavorazioneId)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "SELECT " + colonna + " FROM letture WHERE lavorazione_id = ? LIMIT 1", {lavorazioneId},
                       "IdentificaLavorazione"))
        return 0;
    if (rs.Eof())
        return 0;
    return rs.TxtNum(colonna).toInt();
}

} // namespace

int IdentificaEnteLavorazione(int lavorazioneId)
{
    return primoValore("codice_ente", lavorazioneId);
}

int IdentificaAppaltoLavorazione(int lavorazioneId)
{
    return primoValore("appalto_id", lavorazioneId);
}

QString NomeEnte(int codiceEnte)
{
    if (codiceEnte < 0 || codiceEnte >= int(Fuzioni::TabellaEnti.size()))
        return {};
    return Fuzioni::TabellaEnti[size_t(codiceEnte)].ente_nome;
}

void ApriFinestra(const QString &nome)
{
    std::unique_ptr<QObject> finestra(ui::makeWindow(nome));
    if (!finestra) {
        NonDisponibile(nome);
        return;
    }
    if (finestra->objectName().isEmpty())
        finestra->setObjectName(nome);
    ui::showModal(finestra.get());
}

QString GetFileNameFromPath(const QString &percorso)
{
    const int barra = percorso.lastIndexOf('\\');
    return barra < 0 ? percorso : percorso.mid(barra + 1);
}

} // namespace funzioni_speciali
