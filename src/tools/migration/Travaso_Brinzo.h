#pragma once
// The single-site migration of one previous-generation water work order: its work order and
// imported-file row made in this system, its readings written as a statement file for the server.

#include "shared/windows/Fuzioni_Avanzamento.h"
#include "tools/migration/Lavorazioni_Zux3.h"
#include "tools/migration/Travaso_Zux3.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace migrazione {

// The command's fixed values; the installation may change them (settings of section SERVIZIO).
struct ParametriBrinzo {
    QString cartella; // the site folder
    int numero = 940;
    QString tokenEnti = "[19]";
    int ente = 12;
    int appaltoFile = 27;
    QString cartellaStatement; // where the statement file goes; must exist
    ApriMdb apri;
    Fuzioni::Avanzamento *avanzamento = nullptr;
};

// The fixed values as this workstation's settings give them, the old ones as defaults.
ParametriBrinzo ParametriBrinzoImpostati();

struct EsitoBrinzo {
    bool eseguito = false;                // reached "Fatto"
    QVector<LavorazioneZux3> lavorazioni; // the list loaded, for the console's grid
    QString statement;                    // the file written, empty when none
    QStringList saltati;                  // file names passed over: not a work-order number
};

// "LAV_000940_QUERY_BRINZOVR.sql".
QString NomeFileBrinzo(int numero);
// Whether a read table has a column of that name (as Access compares names).
bool check_field(const QString &campo, const TabellaMdb &tabella);

// The command: tells through the seam; everything is read before any row or file is made.
EsitoBrinzo TravasoBrinzo(const ParametriBrinzo &p);

} // namespace migrazione
