#include "import/run/Importazione_Impostazioni.h"

#include "shared/text/Fuzioni_Testo.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"

namespace importazione {

namespace {

QString parametro(const QString &chiave, const QString &predefinito)
{
    const QString v =
        Fuzioni::Trim(main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", chiave, predefinito));
    return v.isEmpty() ? predefinito : v;
}

int millisecondi(const QString &chiave, int predefinito)
{
    bool ok = false;
    const int v = parametro(chiave, QString::number(predefinito)).toInt(&ok);
    return ok && v >= 0 ? v : predefinito;
}

} // namespace

QString ModalitaTrasferimento()
{
    return parametro("modalita_trasferimento_import", "diretta").toLower();
}

bool TrasferimentoDiretto()
{
    return ModalitaTrasferimento() != "backend";
}

platform::Timeouts TempiPaginaImportazione()
{
    return {millisecondi("timeout_connessione_ms", 15000), millisecondi("timeout_pagina_importazione_ms", 1800000), 0};
}

platform::Timeouts TempiPagina()
{
    return {millisecondi("timeout_connessione_ms", 15000), millisecondi("timeout_pagina_ms", 120000), 0};
}

platform::Timeouts TempiUpload()
{
    return {millisecondi("timeout_connessione_ms", 15000), millisecondi("timeout_upload_ms", 0), 60};
}

QString HostDbCondiviso()
{
    return parametro("host_db_condiviso", "db.hosting-condiviso.invalid");
}

QString ServerDbBellorino()
{
    return parametro("server_db_bellorino", "127.0.0.1");
}

QString WalkbyHost()
{
    return parametro("walkby_host", "");
}

} // namespace importazione
