#include "editor/gui/Verbale_Sostituzione.h"

#include "platform/Http.h"
#include "shared/Fuzioni_Formati.h"
#include "shared/Fuzioni_Tabelle.h"
#include "shared/foto/Foto_Indirizzi.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextStream>
#include <QUrl>

namespace verbale {

namespace {

const char *const Moduli[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312",
    "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212",
    "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121",
    "111323", "131123", "131321", "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",
    "132131", "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131", "311123",
    "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224", "111422", "121124",
    "121421", "141122", "141221", "112214", "112412", "122114", "122411", "142112", "142211", "241211", "221114",
    "413111", "241112", "134111", "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112",
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

// The page is laid out in the printer control's units; the PDF keeps the proportions.
constexpr double Larghezza = 5300.0;

} // namespace

QString ModuliCode128(int valore)
{
    return valore >= 0 && valore <= 106 ? QString::fromLatin1(Moduli[valore]) : QString();
}

QList<bool> BarreCode128(const QString &testo)
{
    QList<bool> barre;
    const QString codice = Fuzioni::CodificaCode128(testo);
    for (QChar ch : codice) {
        const int c = ch.unicode();
        const int valore = c >= 195 ? c - 100 : c - 32;
        const QString m = ModuliCode128(valore);
        for (int i = 0; i < m.size(); ++i)
            for (int k = 0; k < m.at(i).digitValue(); ++k)
                barre << (i % 2 == 0);
    }
    return barre;
}

bool NomeFileSicuro(const QString &nome)
{
    static const QRegularExpression sicuro(R"(^[A-Za-z0-9_][A-Za-z0-9_. -]*$)");
    return !nome.isEmpty() && !nome.contains("..") && sicuro.match(nome).hasMatch();
}

bool ScriviPdf(const Dati &d, const QString &percorso, QString *errore)
{
    QPdfWriter pdf(percorso);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    pdf.setResolution(300);
    pdf.setTitle("Verbale sostituzione " + d.codiceUtente);
    QPainter p;
    if (!p.begin(&pdf)) {
        if (errore)
            *errore = "impossibile scrivere " + percorso;
        return false;
    }
    const double s = pdf.width() / Larghezza;
    auto px = [s](double v) { return int(v * s); };
    auto font = [&p](double punti, bool grassetto) {
        QFont f("Arial");
        // The printer control's page is narrower than A4 at this scale: the text keeps the proportions.
        f.setPointSizeF(punti * 0.7);
        f.setBold(grassetto);
        p.setFont(f);
    };
    // A single-line box is drawn as one line; a box that wraps grows downwards.
    auto testo = [&](double x, double y, double w, const QString &t, bool aCapo = false) {
        const QRect r(px(x), px(y), px(w), aCapo ? px(400) : px(90));
        p.drawText(r, (aCapo ? Qt::TextWordWrap : Qt::TextSingleLine) | Qt::AlignLeft | Qt::AlignTop, t);
    };
    auto immagine = [&](double x, double y, const QImage &img, double scala) {
        if (img.isNull())
            return;
        // Images are taken at their pixel size in the control's units.
        const QSize dim = (img.size() * scala * 3.0);
        p.drawImage(QRect(px(x), px(y), px(dim.width()), px(dim.height())), img);
    };
    font(8, false);
    immagine(10, 10, d.logo, 1.0);
    double y = 800;
    y += 50;
    font(8, true);
    testo(500, y, 800, "DATI INTERVENTO");
    testo(400, y, 1200, "_____________________");
    font(8, false);
    y += 150;
    testo(200, y, 400, "Data e ora:");
    testo(600, y, 400, d.dataLettura, true);
    testo(1000, y, 500, d.oraLettura, true);
    y += 100;
    testo(200, y, 800, "N. intervento:");
    testo(1000, y, 1000, d.extra.mid(167, 4) + '/' + d.extra.mid(171, 6), true);
    y += 200;
    font(8, true);
    testo(500, y, 800, "DATI CLIENTE");
    testo(400, y, 1200, "_____________________");
    font(8, false);
    y += 150;
    testo(200, y, 500, "Cliente:");
    testo(500, y, 1000, d.utente);
    y += 100;
    testo(200, y, 500, "Indirizzo:");
    testo(500, y, 950, d.indirizzo + ", " + d.civico);
    y += 100;
    testo(200, y, 500, "Comune:");
    testo(500, y, 1000, d.comune);
    y += 100;
    testo(200, y, 500, "Cod. Servizio:");
    testo(700, y, 1000, d.codiceUtente);
    y += 100;
    testo(200, y, 800, "Cod. Anagrafico:");
    testo(800, y, 1000, d.extra.mid(177, 10), true);
    y += 100;
    testo(200, y, 500, "Cod. Presa:");
    testo(600, y, 1000, d.extra.mid(156, 7), true);
    y += 100;
    testo(200, y, 800, "Cod. Punto erogazione:");
    testo(1000, y, 1000, d.extra.mid(163, 4), true);
    y += 200;
    font(8, true);
    testo(500, y, 800, "DATI SOSTITUZIONE");
    testo(400, y, 1200, "_______________________");
    font(8, false);
    y += 150;
    testo(200, y, 1000, "NUOVO CONTATORE");
    y += 100;
    testo(200, y, 500, "Matricola:");
    testo(550, y, 1000, d.matricolaNuova);
    y += 100;
    testo(200, y, 500, "Lettura:");
    testo(500, y, 1000, d.letturaNuova);
    y += 150;
    testo(200, y, 1500, "CONTATORE SOSTITUITO");
    y += 100;
    testo(200, y, 500, "Lettura:");
    testo(500, y, 1000, d.lettura);
    y += 100;
    testo(200, y, 500, "Matricola:");
    testo(550, y, 1000, d.matricola);
    y += 100;
    testo(200, y, 500, "Diametro:");
    testo(550, y, 1000, d.extra.mid(61, 4));
    y += 100;
    testo(200, y, 500, "Marca:");
    testo(500, y, 1000, d.marca);
    y += 150;
    testo(200, y, 500, "Note:");
    testo(500, y, 1500, d.nota);
    y += 150;
    font(8, true);
    testo(200, y, 1500, "Firma addetto sostituzione contatore");
    y += 150;
    testo(200, y, 1500, "..........................................");
    y += 150;
    for (int i = 0; i < 9; ++i) {
        font(6, i == 0);
        testo(200, y, 1500, d.intestazione.value(i));
        y += 80;
    }
    y += 100 - 80;
    immagine(200, y, d.firma, 0.6);
    y += 1800;
    font(8, false);
    p.save();
    p.translate(px(1200), px(y));
    p.rotate(-90);
    p.drawText(QPoint(0, 0), "Firma utente");
    p.restore();
    p.drawLine(px(1200), px(y), px(1200), px(y - 1000));
    const double yFoto[3] = {1450, 2750, 4050};
    for (int i = 0; i < 3; ++i)
        immagine(2500, yFoto[i], d.foto[i], 0.35);
    font(8, false);
    testo(3580, 750, 1500, "Codice Servizio");
    const QList<bool> barre = BarreCode128(d.codiceUtente);
    if (!barre.isEmpty()) {
        const double modulo = 1500.0 / barre.size();
        for (int i = 0; i < barre.size(); ++i)
            if (barre[i])
                p.fillRect(QRectF(px(3500) + i * modulo * s, px(850), modulo * s + 0.5, px(260)), Qt::black);
    }
    font(6, false);
    testo(3580, 1150, 1500, d.codiceUtente);
    if (!p.end()) {
        if (errore)
            *errore = "impossibile completare " + percorso;
        return false;
    }
    return true;
}

namespace {

QImage immagineDaServer(const QString &pagina, const QString &progressivo, const QString &sequenza, int idFoto)
{
    auto v = [](const QString &s) { return QString::fromLatin1(QUrl::toPercentEncoding(s)); };
    const QString indirizzo = main_prg::ftp_host + pagina + "?progressivo=" + v(progressivo) +
                              "&sequenza=" + v(sequenza) + "&id_foto=" + QString::number(idFoto) +
                              "&w=&h=&azienda=" + v(main_prg::Azienda) + "&sede=" + v(main_prg::Sede_Nome) +
                              "&cartellafoto=";
    platform::Timeouts limiti;
    limiti.totalMs = foto::TempoMassimoMs;
    platform::HttpClient http(limiti);
    const platform::HttpResult r = http.get(indirizzo);
    const QString nome = r.ok ? r.innerBodyText().trimmed() : QString();
    if (!NomeFileSicuro(nome))
        return {};
    const QString origine = main_prg::ftp_dir + nome;
    QImage img;
    if (origine.startsWith("http://") || origine.startsWith("https://")) {
        const platform::HttpResult f = http.get(origine);
        if (f.ok)
            img.loadFromData(f.body);
    } else {
        img.load(origine);
    }
    return img;
}

} // namespace

QString StampaVerbaleSostituzione(qint64 idLettura, QString *errore)
{
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(1, rs, "select * from letture where id=?", {idLettura}) || rs.Eof()) {
        if (errore)
            *errore = "lettura " + QString::number(idLettura) + " non trovata";
        return {};
    }
    Dati d;
    d.dataLettura = rs.Txt("data_lettura");
    d.oraLettura = rs.Txt("ora_lettura");
    d.utente = rs.Txt("utente");
    d.indirizzo = rs.Txt("indirizzo");
    d.civico = rs.Txt("civico");
    d.comune = rs.Txt("Comune");
    d.codiceUtente = rs.Txt("codice_utente");
    d.matricolaNuova = rs.Txt("matricola_nuova");
    d.letturaNuova = rs.Txt("lettura_nuova");
    d.lettura = rs.Txt("lettura");
    d.matricola = rs.Txt("matricola");
    d.nota = rs.Txt("Nota");
    d.progressivo = rs.Txt("Progressivo");
    d.sequenza = rs.Txt("sequenza");
    d.extra = rs.Txt("extra");
    MySql::Recordset marca;
    if (MySql::ApriRecordset(1, marca, "select * from cataloghi where codice=?", {d.extra.mid(187, 4)}) && !marca.Eof())
        d.marca = marca.Txt("Descrizione");
    d.logo.load(main_prg::DirPrg + "dulm_logo.jpg");
    QFile intestazione(main_prg::DirPrg + "intestazione_verbale.txt");
    if (intestazione.open(QIODevice::ReadOnly | QIODevice::Text))
        d.intestazione = QString::fromUtf8(intestazione.readAll()).split('\n');
    if (!main_prg::ftp_host.isEmpty()) {
        d.firma = immagineDaServer("get_nomefirma_ftp.php", d.progressivo, d.sequenza, 1);
        for (int i = 0; i < 3; ++i)
            d.foto[i] = immagineDaServer("get_nomefoto_ftp.php", d.progressivo, d.sequenza, i + 2);
    }
    const QString cartella = main_prg::DirPrg + "PDF/";
    QDir().mkpath(cartella);
    // The customer code comes from the client's file: only its safe characters name the file.
    QString nome = d.codiceUtente;
    nome.remove(QRegularExpression("[^A-Za-z0-9_-]"));
    if (nome.isEmpty())
        nome = "lettura_" + QString::number(idLettura);
    const QString percorso = cartella + nome + ".pdf";
    if (!ScriviPdf(d, percorso, errore))
        return {};
    return percorso;
}

} // namespace verbale
