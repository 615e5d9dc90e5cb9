#include "tools/service/Moduli_Trumela.h"

#include "shared/files/Rinomine.h"
#include "startup/main_prg_Messaggi.h"
#include "tools/service/Impostazioni_Servizio.h"
#include "tools/service/Una_Tantum_Righe.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

namespace servizio {

namespace {

const int Colonne[] = {2250, 3400, 4600, 5800};

// The text between the first and the second blank (to the end when there is one blank only).
QString secondaParola(const QString &testo)
{
    const qsizetype primo = testo.indexOf(' ');
    if (primo < 0)
        return {};
    const qsizetype secondo = testo.indexOf(' ', primo + 1);
    return testo.mid(primo + 1, secondo < 0 ? -1 : secondo - primo - 1);
}

QString volt(const QString &testo)
{
    return QString(testo).replace(" VOLT", "V");
}

void rigaGriglia(stampa::Documento &d, const QStringList &testi, int top)
{
    for (int i = 0; i < 4; ++i)
        d.Testo(testi.value(i), Colonne[i], top);
}

void griglie(stampa::Documento &d, const QStringList &c)
{
    if (!c[13].trimmed().isEmpty()) {
        rigaGriglia(d, c.mid(13, 4), 6900);
        rigaGriglia(d, c.mid(17, 4), 7300);
    } else {
        for (int top : {6900, 7300, 7700})
            rigaGriglia(d, QStringList(4, c[22]), top);
    }
    for (int top : {10100, 10500})
        rigaGriglia(d, QStringList(4, c[23]), top);
}

EsitoUnaTantum nessunModulo(const QString &titolo, const QString &errore)
{
    main_prg::MostraMessaggio("#", titolo, errore + "\nNessun modulo è stato salvato");
    return {};
}

// One page a row, into the run's folder; a row that cannot make a form is listed in `e` and passed
// over, a page that cannot be written stops (false with `errore`).
bool scriviPagine(const QStringList &righe, const ParametriTrumela &p, const stampa::ScrittorePdf &pdf,
                  const Fuzioni::CartellaDiPosa &posa, EsitoUnaTantum &e, QMap<QString, QString> &pagine,
                  QString &errore)
{
    for (int i = 1; i < righe.size(); ++i) {
        if (righe[i].trimmed().isEmpty())
            continue;
        const QStringList campi = righe[i].split(';');
        const QString nome = NomeFileModulo(campi.value(10));
        const QString riga = "riga " + QString::number(i + 1) + ": ";
        if (campi.size() < CampiModulo) {
            e.scartate << riga + "meno di " + QString::number(CampiModulo) + " campi";
            continue;
        }
        if (nome.isEmpty()) {
            e.scartate << riga + "campo 10 non utilizzabile come nome del file";
            continue;
        }
        const QString pagina = posa.File(nome + ".pdf");
        if (!pdf(PaginaModulo(campi, p.immagine), pagina, errore)) {
            errore = riga + "PDF non scritto: " + errore;
            return false;
        }
        pagine.insert(nome + ".pdf", pagina);
        ++e.righe;
    }
    return true;
}

// The pages take their names in the folder, a page already there set aside in the run's folder first;
// a rename that fails puts back those before it.
bool mettiAlPosto(const QMap<QString, QString> &pagine, const QString &cartella, const Fuzioni::CartellaDiPosa &posa,
                  QString &errore)
{
    QList<std::pair<QString, QString>> rinomine;
    for (auto i = pagine.cbegin(); i != pagine.cend(); ++i) {
        const QString destinazione = QDir(cartella).filePath(i.key());
        if (QFileInfo::exists(destinazione))
            rinomine << std::pair{destinazione, posa.File(i.key() + ".prima")};
        rinomine << std::pair{i.value(), destinazione};
    }
    return Fuzioni::RinominaTutti(rinomine, errore);
}

} // namespace

ParametriTrumela ParametriTrumelaImpostati()
{
    // The old workstation read z:\FILE.csv and z:\0001.jpg and wrote into z:\PDF.
    ParametriTrumela p;
    p.fileCsv = Impostazione("FileModuliTrumela", FileDati("FILE.csv"));
    p.immagine = Impostazione("ImmagineModuliTrumela", FileDati("0001.jpg"));
    p.cartellaPdf = Impostazione("CartellaPdfTrumela", FileDati("PDF"));
    return p;
}

stampa::Documento PaginaModulo(const QStringList &campi, const QString &immagine)
{
    QStringList c = campi;
    while (c.size() < CampiModulo)
        c << QString();
    stampa::Documento d;
    d.NuovaPagina();
    d.Carattere(10);
    d.Grassetto(true);
    d.Sfondo(immagine, 16300);
    d.Testo(c[4], 3900, 2700);
    d.Testo(c[5], 3900, 3250, 7000);
    d.Testo(c[6], 10000, 3250);
    d.Testo(c[3], 1000, 3700);
    d.Segno(c[0] == "DS2G" ? 3900 : 9700, 4300);
    d.Testo(c[7], 1000, 5350);
    d.Testo(c[8], 8000, 5350);
    d.Testo(volt(c[9]), 1000, 5900);
    d.Testo(secondaParola(c[7]), 8000, 5900);
    griglie(d, c);
    d.Testo(c[11], 1000, 8600);
    d.Testo(c[10], 8000, 8600);
    d.Testo(volt(c[12]), 1000, 9150);
    d.Testo(secondaParola(c[7]), 8000, 9150);
    d.Testo(c[21], 600, 11500);
    return d;
}

EsitoUnaTantum ModuliTrumela(const ParametriTrumela &p, const stampa::ScrittorePdf &pdf)
{
    const QString titolo = "TRUMELA PDF GLUMO";
    EsitoUnaTantum e;
    QStringList righe;
    if (!QFileInfo(p.fileCsv).isFile() || !LeggiRigheFile(p.fileCsv, righe)) {
        main_prg::MostraMessaggio("#", titolo, "Impossibile leggere il file " + QDir::toNativeSeparators(p.fileCsv));
        return e;
    }
    // Without its scanned form a page is no form at all.
    if (!QFileInfo(p.immagine).isFile()) {
        main_prg::MostraMessaggio("#", titolo,
                                  "Immagine del modulo non trovata: " + QDir::toNativeSeparators(p.immagine));
        return e;
    }
    if (!QDir().mkpath(p.cartellaPdf)) {
        main_prg::MostraMessaggio("#", titolo,
                                  "Impossibile creare la cartella " + QDir::toNativeSeparators(p.cartellaPdf));
        return e;
    }
    // Every page is written into a folder of the run's own first and put in place only once all
    // are: a page that cannot be written leaves the folder as it was.
    const Fuzioni::CartellaDiPosa posa(p.cartellaPdf, "moduli");
    if (!posa.Ok()) {
        main_prg::MostraMessaggio(
            "#", titolo, "Impossibile creare una cartella provvisoria in " + QDir::toNativeSeparators(p.cartellaPdf));
        return e;
    }
    QMap<QString, QString> pagine; // the file's name -> its page written in the run's folder
    QString errore;
    if (!scriviPagine(righe, p, pdf, posa, e, pagine, errore) || !mettiAlPosto(pagine, p.cartellaPdf, posa, errore))
        return nessunModulo(titolo, errore);
    e.eseguito = true;
    main_prg::MostraMessaggio("", "", TestoFinale("FINITO", e, "Righe non stampate"));
    return e;
}

} // namespace servizio
