// One photo of a reading fetched for the PDF batches from a stand-in of the back end: saved whole,
// absent, or an error that stops the batch; a photo written short is an error and leaves no file.

#include "platform/WriteProbe.h"
#include "tools/pdf/Pdf_Foto.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The back end answering every request with `status` and `corpo`.
pdf_batch::RetePdf rete(int status, const QByteArray &corpo)
{
    return {[status, corpo](const QString &, const QStringList &) {
        platform::HttpResult r;
        r.status = status;
        r.ok = status / 100 == 2;
        r.body = corpo;
        return r;
    }};
}

const QByteArray Jpeg = QByteArray("\xff\xd8\xff\xe0", 4) + QByteArray(64, 'j');

TEST(PdfFoto, OgniRispostaHaIlSuoEsito)
{
    struct Caso {
        const char *nome;
        int status;
        QByteArray corpo;
        bool corta; // the photo's bytes written short
        bool salvata;
        const char *errore; // the start of the error, "" none
    };
    const Caso casi[] = {
        {"foto", 200, Jpeg.toBase64(), false, true, ""},
        {"foto scritta corta", 200, Jpeg.toBase64(), true, false, "foto 1 non salvata in "},
        {"nessuna foto", 404, "", false, false, ""},
        {"errore del server", 500, "", false, false, "foto 1 non scaricata: HTTP 500"},
        {"non base64", 200, "@@@", false, false, "foto 1: la risposta del server non è in base64"},
        {"non un'immagine", 200, QByteArray("testo").toBase64(), false, false,
         "foto 1: la risposta del server non è un'immagine"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir dir;
        const QString file = dir.filePath("foto.jpg");
        platform::writeprobe::Watch w;
        if (c.corta)
            w.shortAt(1);
        const pdf_batch::FotoRest f = pdf_batch::ScaricaFoto(rete(c.status, c.corpo), "12", "1", true, file);
        EXPECT_EQ(f.salvata, c.salvata);
        const QString errore = QString::fromUtf8(c.errore);
        EXPECT_EQ(f.errore.left(errore.size()), errore);
        EXPECT_EQ(errore.isEmpty(), f.errore.isEmpty()) << f.errore.toStdString();
        QFile scritto(file);
        EXPECT_EQ(scritto.open(QIODevice::ReadOnly) ? scritto.readAll() : QByteArray("(nessun file)"),
                  c.salvata ? Jpeg : QByteArray("(nessun file)"));
    }
}

} // namespace
