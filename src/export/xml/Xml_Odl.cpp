#include "export/xml/Dom_Percorsi.h"
#include "export/xml/Xml_Risultati.h"

#include "export/grids/Griglia_Xls_Out.h"
#include "platform/Paths.h"
#include "platform/WriteProbe.h"
#include "shared/files/TestoAnsi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"

#include <QDate>
#include <QSaveFile>
#include <QTime>

namespace esportazione {

namespace {

using dom::Aggiungi;

struct Fallimento : std::runtime_error {
    using std::runtime_error::runtime_error;
};

QString numeroSeNumerico(const QString &t)
{
    if (!Fuzioni::IsNumeric(t))
        return t;
    return Normalizzato(t);
}

QString idOdl(const GrigliaXls &g, int r)
{
    QString id = Fuzioni::Trim(g.TextMatrix(r, 8));
    if (id.isEmpty())
        id = g.TextMatrix(r, 0).left(10);
    return numeroSeNumerico(id.toUpper());
}

QString causale(const QString &colonna)
{
    QString c = colonna;
    if (!Fuzioni::Trim(c).isEmpty() && Fuzioni::Trim(c).size() == 2)
        c = QString::number(qint64(Fuzioni::ValoreIniziale(Fuzioni::Trim(c))));
    if (c == u"0" || c == u"00")
        c.clear();
    return Fuzioni::Trim(c).isEmpty() ? QString() : c;
}

QString dataLettura(const QString &colonna, const QString &ora)
{
    const QString d = Fuzioni::Trim(colonna);
    const QDate giorno(d.left(4).toInt(), d.mid(4, 2).toInt(), d.right(2).toInt());
    if (!giorno.isValid() || d.size() < 6)
        return d;
    QTime t = QTime::fromString(Fuzioni::Trim(ora), "HH:mm:ss");
    if (!t.isValid())
        t = QTime::fromString(Fuzioni::Trim(ora), "H:mm");
    return t.isValid() ? d + t.toString("HHmm") : d;
}

void segnante(QDomElement segnanti, const QString &id, const QString &numero, const QString &v1, const QString &v2,
              const QString &v3)
{
    QDomElement s = Aggiungi(segnanti, "segnante");
    Aggiungi(s, "idSegnante", Fuzioni::Trim(id) + numero);
    Aggiungi(s, "segnante1", v1);
    Aggiungi(s, "segnante2", v2);
    Aggiungi(s, "segnante3", v3);
}

void odl(QDomElement radice, const GrigliaXls &g, int r, bool jeb2020, const QString &ora)
{
    const QString c0 = g.TextMatrix(r, 0);
    const QStringList f = c0.split(';');
    if (f.size() < 28)
        throw Fallimento(("il record della riga " + QString::number(r) + " ha meno di 28 campi").toStdString());
    const QString id = idOdl(g, r);
    QDomElement o = Aggiungi(radice, "odl");
    Aggiungi(o, "idOdl", id);
    Aggiungi(o, "data_lettura", dataLettura(g.TextMatrix(r, 1), ora));
    if (jeb2020) {
        Aggiungi(o, "pod", Fuzioni::Trim(c0.mid(10, 20)).toUpper());
        Aggiungi(o, "pom", Fuzioni::Trim(c0.mid(30, 20)).toUpper());
    }
    Aggiungi(o, "causale_lettura", causale(g.TextMatrix(r, 2)));
    Aggiungi(o, "giroContatore", "false");
    QDomElement s = Aggiungi(o, "segnanti");
    auto pieno = [&](int a) { return !Fuzioni::Trim(f[a] + f[a + 1] + f[a + 2]).isEmpty(); };
    if (pieno(19))
        segnante(s, id, "01", f[19], f[20], f[21]);
    if (jeb2020 && Fuzioni::Trim(g.TextMatrix(r, 5)).toLower() == u"meccanico" &&
        Fuzioni::Trim(g.TextMatrix(r, 6)).isEmpty() && Fuzioni::Trim(f[21]).isEmpty() &&
        Fuzioni::Trim(f[22]).isEmpty() && Fuzioni::Trim(f[23]).isEmpty())
        segnante(s, id, "01", {}, {}, Fuzioni::Trim(g.TextMatrix(r, 7)));
    if (pieno(22))
        segnante(s, id, "02", f[22], f[23], f[24]);
    if (pieno(25))
        segnante(s, id, "03", f[25], f[26], f[27]);
    if (f.size() > 45 && pieno(43))
        segnante(s, id, "04", f[43], f[44], f[45]);
}

} // namespace

EsitoXml XmlOdl(const DatiXml &d, const QString &percorsoOut, const QString &chiave)
{
    EsitoXml e;
    try {
        QDomDocument doc;
        QDomElement radice = doc.createElement("odls");
        doc.appendChild(radice);
        const bool jeb2020 = d.appalto.ente_nome.toUpper() == u"JEB_2020";
        for (int r = 0; r < d.griglia.Rows(); ++r)
            odl(radice, d.griglia, r, jeb2020, r < int(d.oreLettura.size()) ? d.oreLettura[size_t(r)] : QString());
        const QString uscita = QString(percorsoOut).replace(QStringLiteral("_OUT"), QStringLiteral("_IN"));
        QByteArray byte;
        if (chiave == u"JEB_2020|WUZ")
            byte =
                importazione::AdAnsi(doc.toString(-1).replace(QStringLiteral("</odl>"), QStringLiteral("</odl>\r\n")));
        else
            byte = doc.toByteArray(-1);
        QSaveFile f(uscita);
        if (!f.open(QIODevice::WriteOnly) || platform::writeprobe::write(f, byte) != byte.size() || !f.commit())
            throw Fallimento(("impossibile scrivere " + uscita + ": " + platform::paths::writeError(f)).toStdString());
        e.fileScritti << uscita;
    } catch (const std::exception &ex) {
        e.ok = false;
        e.errore = QString::fromStdString(ex.what());
    }
    return e;
}

} // namespace esportazione
