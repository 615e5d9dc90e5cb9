#include "export/xml/Xml_Risultati.h"

#include "shared/Export_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <cmath>

namespace esportazione {

void AggiungiRigaXml(GrigliaXls &g, const QString &record, const QString &separatore, const QString &classe)
{
    QStringList campi = record.split(separatore);
    if (campi.size() > 1)
        campi.removeLast();
    g.AggiungiRiga(campi);
    Fuzioni::FlagLetturaOut = classe;
}

QString FormatoDueDecimali(double valore)
{
    const double arrotondato = std::round(valore * 100.0) / 100.0;
    QString t = QString::number(std::fabs(arrotondato), 'f', 2);
    if (t.startsWith(u"0."))
        t.remove(0, 1);
    t.replace('.', ',');
    return arrotondato < 0 ? "-" + t : t;
}

EsitoXml SPEDISCI_XML(const DatiXml &d, const QString &percorsoOut)
{
    const QString chiave = d.appalto.ente_nome.toUpper() + "|" + d.azienda.toUpper();
    EsitoXml e;
    if (chiave == u"KQ|MULVO")
        e = XmlKq(d, percorsoOut, true);
    else if (chiave == u"KQ|ZAQ_METERS")
        e = XmlKq(d, percorsoOut, false);
    else if (chiave == u"JEB|ZAQ_METERS" || chiave == u"JEB|WUZ" || chiave == u"JEB_2020|WUZ")
        e = XmlOdl(d, percorsoOut, chiave);
    else
        return e;
    e.eseguito = true;
    if (!e.ok)
        main_prg::MostraMessaggio("#", "Errore Spedizione XML",
                                  "Errore nello spedire il file XML [ " + percorsoOut + " ] ERRORE [ " + e.errore +
                                      " ]");
    return e;
}

} // namespace esportazione
