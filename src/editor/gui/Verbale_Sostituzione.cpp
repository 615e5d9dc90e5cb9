/*
 * Turns one meter reading into a printed replacement sheet and returns the path of the PDF.
 * StampaVerbaleSostituzione fills a Dati from the reading's row, the catalogue, local files and,
 * when a host is set, pictures fetched from the server; ScriviPdf then maps it onto the page model
 * and writes the file. Only an unreadable reading or an unwritable PDF stops the work: a missing
 * make, logo, letterhead or picture leaves its field empty.
 */
#include "editor/gui/Verbale_Sostituzione.h"

#include "platform/Http.h"
#include "shared/foto/Foto_Indirizzi.h"
#include "shared/gui/Stampa_Pdf.h"
#include "shared/print/Stampa_Sostituzione.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>

namespace verbale {

// The first character must be a letter, digit or underscore, which shuts out a leading dot, slash
// or space. The separate test for ".." is needed because the pattern alone would let "a..b.jpg"
// through.
bool NomeFileSicuro(const QString &nome)
{
    static const QRegularExpression sicuro(R"(^[A-Za-z0-9_][A-Za-z0-9_. -]*$)");
    return !nome.isEmpty() && !nome.contains("..") && sicuro.match(nome).hasMatch();
}

bool ScriviPdf(const Dati &d, const QString &percorso, QString *errore)
{
    // The page model draws pictures from files.
    QTemporaryDir immagini;
    // Saves a picture in the temporary folder and returns its path, or an empty path when the
    // picture is null or cannot be saved. The folder goes away with `immagini` at the end of the
    // function, so the PDF must be written before that.
    const auto file = [&immagini](const QImage &img, const QString &nome) {
        const QString f = immagini.filePath(nome);
        return !img.isNull() && immagini.isValid() && img.save(f, "PNG") ? f : QString();
    };
    stampa::DatiSostituzione v;
    v.variante = stampa::VarianteFoglio::Editor;
    v.data = d.dataLettura;
    v.ora = d.oraLettura;
    // Positions in `extra` count from 0 and mid() past the end gives an empty text, so an `extra`
    // of fewer than 168 characters leaves just "/" here.
    v.intervento = d.extra.mid(167, 4) + '/' + d.extra.mid(171, 6);
    v.utente = d.utente;
    v.indirizzo = d.indirizzo + ", " + d.civico;
    v.comune = d.comune;
    v.codiceServizio = d.codiceUtente;
    v.codiceAnagrafico = d.extra.mid(177, 10);
    v.codicePresa = d.extra.mid(156, 7);
    v.codicePuntoErogazione = d.extra.mid(163, 4);
    v.matricolaNuova = d.matricolaNuova;
    v.letturaNuova = d.letturaNuova;
    v.lettura = d.lettura;
    v.matricola = d.matricola;
    v.diametro = d.extra.mid(61, 4);
    v.marca = d.marca;
    v.nota = d.nota;
    v.intestazione = d.intestazione;
    v.logo = file(d.logo, "logo.png");
    v.firma = file(d.firma, "firma.png");
    // d.foto[0] is photo 2: it is saved as 2.png and goes into v.foto[1]; v.foto[0] is not set
    // here.
    for (int i = 0; i < 3; ++i)
        v.foto[i + 1] = file(d.foto[i], QString::number(i + 2) + ".png");
    stampa::Documento doc;
    stampa::PaginaSostituzione(doc, v);
    QString motivo;
    if (!stampa::ScriviPdf(doc, percorso, motivo)) {
        if (errore)
            *errore = "impossibile scrivere " + percorso + ": " + motivo;
        return false;
    }
    return true;
}

namespace {

// Makes two steps: the page answers with a bare file name, then the picture is read from ftp_dir
// plus that name. A failed request, a refused name or an unreadable picture ends in a null image,
// which ScriviPdf turns into an empty path.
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
    // Without a host no request is made and the four pictures stay null. The signature is id_foto
    // 1, the photos are 2 to 4.
    if (!main_prg::ftp_host.isEmpty()) {
        d.firma = immagineDaServer("get_nomefirma_ftp.php", d.progressivo, d.sequenza, 1);
        for (int i = 0; i < 3; ++i)
            d.foto[i] = immagineDaServer("get_nomefoto_ftp.php", d.progressivo, d.sequenza, i + 2);
    }
    const QString cartella = main_prg::DirPrg + "PDF/";
    QDir().mkpath(cartella);
    // The customer code comes from the client's file: only its safe characters name the file.
    QString nome = d.codiceUtente;
    // "AB/12 3" becomes "AB123"; a code with nothing left falls back to the reading's id. Two
    // readings with the same customer code share one path.
    nome.remove(QRegularExpression("[^A-Za-z0-9_-]"));
    if (nome.isEmpty())
        nome = "lettura_" + QString::number(idLettura);
    const QString percorso = cartella + nome + ".pdf";
    if (!ScriviPdf(d, percorso, errore))
        return {};
    return percorso;
}

} // namespace verbale
