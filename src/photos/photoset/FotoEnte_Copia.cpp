#include "photos/photoset/FotoEnte_Copia.h"

#include "photos/photoset/FotoEnte_Destinazione.h"
#include "platform/Paths.h"
#include "shared/Interruzioni.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace foto {

namespace {

const QStringList Frusmalte = {"ZAQ_METERS|FRUSMALTE",  "ZAQ_METERS|MORZ_ACQUE", "DORVASCO|FRUSMALTE",
                               "DORVASCO|MORZ_ACQUE",   "DORVASCO|KINU",         "MORZ_ACQUE|FRUSMALTE",
                               "MORZ_ACQUE|MORZ_ACQUE", "MORZ_ACQUE|KINU"};

QString conBarra(const QString &c)
{
    return c.endsWith('/') || c.endsWith('\\') ? c : c + "/";
}

// Adds one level to a folder and makes it when it does not exist.
QString livello(const QString &cartella, const QString &nome)
{
    const QString c = conBarra(cartella) + nome;
    if (!QFileInfo::exists(c) && !QDir().mkdir(c))
        throw interruzioni::Guasto{"Impossibile creare la cartella " + c};
    return c;
}

QString livelloDaDati(const QString &cartella, const QString &nome)
{
    const std::optional<QString> sicuro = LivelloSicuro(nome);
    if (!sicuro)
        throw interruzioni::Guasto{"Nome di cartella non valido: " + nome};
    return livello(cartella, *sicuro);
}

QString areaFrusmalte(const QString &chiave)
{
    if (chiave.endsWith("|FRUSMALTE") && !chiave.startsWith("MORZ_ACQUE"))
        return "AZ_01";
    if (chiave.endsWith("|MORZ_ACQUE") && !chiave.startsWith("MORZ_ACQUE"))
        return "AZ_02";
    return chiave == "DORVASCO|KINU" ? "AZ_03" : QString();
}

// The Giro, Rilevazione and outcome levels of a KQ set under `radice`.
QString alberoKq(const QString &radice, const StatoInsieme &s)
{
    QString c = livello(radice, "Foto");
    c = livelloDaDati(c, "Giro-" + s.extra.mid(8, 8).trimmed());
    c = livelloDaDati(c, "Rilevazione-" + s.extra.mid(16, 8).trimmed());
    return conBarra(livello(c, s.Lettura_Eseguita == QLatin1String("E") ? "LettureEseguite" : "Anomalie"));
}

void cartellaPerChiave(StatoInsieme &s, int n, const DatiCopia &d)
{
    const QString &k = d.chiave;
    const QDate data = Fuzioni::ValoreData(s.data_lettura);
    if (k == "TRUMELA_TEST|FELSORBI") {
        s.cartella_destinazione = d.cartellaInsieme;
        if (s.periodicita == QLatin1String("Y") && data.isValid())
            s.cartella_destinazione = livello(d.cartellaInsieme, data.toString("yyyyMMdd"));
        s.cartella_destinazione = conBarra(s.cartella_destinazione);
    } else if (k == "GPS|VARMELOCCA" || k == "GPS|VARMELOCCA_2019") {
        QString c = s.cartella_destinazione_1;
        if (!QFileInfo::exists(c) && !QDir().mkpath(c))
            throw interruzioni::Guasto{"Impossibile creare la cartella " + c};
        if (data.isValid())
            c = livello(c, data.toString("ddMM"));
        s.cartella_destinazione = conBarra(c);
    } else if (k == "DORVASCO|BOLVIN" || k == "DORVASCO_TEST|BOLVIN") {
        s.cartella_destinazione = d.cartellaInsieme;
        if (n == 3 && !s.lettura.isEmpty())
            s.cartella_destinazione = conBarra(livello(d.cartellaInsieme, "SIGILLI"));
    } else if (Frusmalte.contains(k)) {
        QString c = d.cartellaInsieme;
        if (const QString area = areaFrusmalte(k); !area.isEmpty())
            c = livello(c, area);
        c = livello(livello(c, "PROD"), "FOTOLETTURE");
        if (data.isValid())
            c = livello(livello(c, data.toString("yyyy")), data.toString("MMdd"));
        s.cartella_destinazione = conBarra(c);
    }
}

void cartellaKq(StatoInsieme &s, const DatiCopia &d)
{
    const QString base = d.cartellaInsieme.chopped(1);
    if (d.azienda.toUpper() == "MULVO") {
        s.cartella_destinazione = alberoKq(livello(QFileInfo(base).path(), QFileInfo(base).fileName()), s);
        if (s.segn1 == QLatin1String("LA"))
            s.cartella_destinazione_1 =
                alberoKq(livello(QFileInfo(base).path(), QFileInfo(base).fileName() + "_CARTOLINE"), s);
        return;
    }
    const QString nome = QFileInfo(base).fileName() + s.extra.mid(47, 8).trimmed() + "_" +
                         s.extra.mid(56, 8).trimmed() + "_" + s.data_creazione;
    s.cartella_destinazione = alberoKq(livelloDaDati(QFileInfo(base).path(), nome), s);
}

QString finale(const StatoInsieme &s, int n)
{
    return s.Nome_Finale_Foto[size_t(n - 1)];
}

} // namespace

std::optional<QString> FotoPiuRecente(const QStringList &candidati)
{
    std::optional<QString> scelta;
    QString dataScelta, oraScelta;
    for (const QString &nome : candidati) {
        const QStringList parti = nome.split('_');
        if (parti.size() < 5)
            return std::nullopt;
        if (!scelta || parti[3] > dataScelta || (parti[3] == dataScelta && parti[4] > oraScelta)) {
            scelta = nome;
            dataScelta = parti[3];
            oraScelta = parti[4];
        }
    }
    return scelta;
}

QString NumeraSegnaposto(const QString &nome, quint8 &contatore)
{
    if (!nome.contains("_?"))
        return nome;
    ++contatore;
    return QString(nome).replace("_?", "_" + QString::number(contatore));
}

bool NomeFinaleValido(const QString &nome)
{
    return !nome.isEmpty() && nome != "." && nome != ".." && !nome.contains('/') && !nome.contains('\\') &&
           !nome.contains(QChar(u'\0'));
}

std::optional<QString> NomeLibero(const QString &cartella, const QString &nome, bool rendiUnico)
{
    if (!QFileInfo::exists(cartella + nome))
        return nome;
    if (!rendiUnico)
        return std::nullopt;
    for (int tentativo = 1; tentativo <= 3; ++tentativo) {
        const QString altro = "ft" + QString::number(tentativo) + nome.mid(3);
        if (!QFileInfo::exists(cartella + altro))
            return altro;
    }
    return std::nullopt;
}

std::optional<QString> CartellaPerFoto(StatoInsieme &s, int n, const DatiCopia &d)
{
    if (s.VIGILE_Drula || s.VIGILE_Gruvo) {
        QString c = d.cartellaInsieme;
        if (s.VIGILE_Gruvo)
            c = livello(c, "Letture");
        const QString nome = finale(s, n);
        c = livelloDaDati(livelloDaDati(livelloDaDati(c, nome.left(4)), nome.mid(4, 2)), nome.mid(6, 2));
        s.cartella_destinazione = conBarra(c);
    }
    if ((d.chiave == "GPS|VARMELOCCA" || d.chiave == "GPS|VARMELOCCA_2019") &&
        s.cartella_destinazione_1.trimmed().isEmpty())
        return std::nullopt;
    cartellaPerChiave(s, n, d);
    if (s.VIGILE_KQ)
        cartellaKq(s, d);
    return s.cartella_destinazione;
}

namespace {

// A reading whose folder the photo tree lacks has no photo there: each is "not found".
QStringList candidati(const StatoInsieme &s, const QString &modello)
{
    if (s.cartella_sorgente.isEmpty() || !QFileInfo(s.cartella_sorgente).isDir())
        return {};
    return QDir(s.cartella_sorgente).entryList({modello}, QDir::Files, QDir::Name);
}

// The copy itself: the source tested first, a name that cannot be a file or is taken refused.
bool copia(RigheCopia &r, const QString &origine, const QString &cartella, const QString &nome, bool rendiUnico,
           QString *usato = nullptr)
{
    if (!NomeFinaleValido(nome)) {
        r.errori << "Nome di foto non valido: \"" + nome + "\" per " + QFileInfo(origine).fileName();
        return false;
    }
    if (!QFileInfo::exists(origine)) {
        r.errori << "Foto non trovata " + origine;
        return false;
    }
    const std::optional<QString> libero = NomeLibero(cartella, nome, rendiUnico);
    if (!libero) {
        r.errori << "Foto già presente, non sovrascritta: " + cartella + nome;
        return false;
    }
    const QString destinazione = cartella + *libero;
    if (QString perche; !platform::paths::copyFile(origine, destinazione, &perche, "copiaFoto"))
        throw interruzioni::Guasto{"Copia non riuscita verso " + destinazione + " [ " + perche + " ]"};
    r.scritte << destinazione;
    if (usato)
        *usato = *libero;
    return true;
}

// The one match of a pattern, or the newest of several (the first when their names do not parse).
QString sceltaTra(const QStringList &trovati)
{
    return FotoPiuRecente(trovati).value_or(trovati.value(0));
}

} // namespace

RigheCopia CopiaSingolaFoto(StatoInsieme &s, int n, const DatiCopia &d)
{
    RigheCopia r;
    s.Progressivo = Fuzioni::RiempiCampo(s.Progressivo, "N", 6);
    s.sequenza = Fuzioni::RiempiCampo(s.sequenza, "N", 6);
    const QStringList trovati = candidati(s, s.Progressivo + "_" + s.sequenza + "_" + QString::number(n) + "_*.jpg");
    if (trovati.isEmpty()) {
        r.errori << "Foto non trovata SEQ=" + s.sequenza + " ID=" + QString::number(n);
        return r;
    }
    const std::optional<QString> sorgente = FotoPiuRecente(trovati);
    if (!sorgente)
        throw interruzioni::Guasto{"Nome di foto non riconosciuto tra " + trovati.join(", ")};
    const QString nome = NumeraSegnaposto(finale(s, n), s.CONTATORE_FOTO);
    const QString secondo = n <= 3 ? s.Nome_Finale_Foto_1[size_t(n - 1)] : QString();
    if (!CartellaPerFoto(s, n, d))
        return r;
    const bool kq = d.chiave == "MULVO|KQ" && s.VIGILE_KQ;
    const bool cartolina = kq && s.segn1 == QLatin1String("LA");
    const QString nomePrima = cartolina && !s.data_primo_passaggio.isEmpty() ? secondo : nome;
    const QString origine = s.cartella_sorgente + *sorgente;
    QString usato;
    if (!copia(r, origine, s.cartella_destinazione, nomePrima, s.VIGILE_Gurlop, &usato))
        return r;
    if (cartolina)
        copia(r, origine, s.cartella_destinazione_1, nome, false);
    r.elaborate << *sorgente + "\t" + (cartolina ? nome : usato);
    r.copiata = !kq;
    return r;
}

RigheCopia CopiaFotoNuovaUtenza(StatoInsieme &s, int n)
{
    RigheCopia r;
    const QString modello =
        s.matricola + "_" + s.data_lettura + "_" + s.ora_lettura + "_" + QString::number(n) + "*.jpg";
    const QStringList trovati = candidati(s, modello);
    if (trovati.isEmpty()) {
        r.errori << "Foto non trovata: " + modello;
        return r;
    }
    const QString sorgente = sceltaTra(trovati);
    const QString nome = NumeraSegnaposto(finale(s, n), s.CONTATORE_FOTO);
    QString usato;
    if (copia(r, s.cartella_sorgente + sorgente, s.cartella_destinazione, nome, s.VIGILE_Gurlop, &usato)) {
        r.elaborate << sorgente + "\t" + usato;
        r.copiata = true;
    }
    return r;
}

RigheCopia CopiaFotoKq(StatoInsieme &s, int n, const QString &sequenza, const QString &pdr, const QString &data_lettura,
                       const QString &ora_lettura, const QString &cartella)
{
    RigheCopia r;
    if (!Fuzioni::IsIntero(s.Progressivo.trimmed()))
        throw interruzioni::Guasto{"Numero di lavorazione non valido: " + s.Progressivo};
    const QString modello =
        QString::number(s.Progressivo.trimmed().toLongLong()) + "_" + sequenza + "_" + QString::number(n) + "*.jpg";
    const QStringList trovati = candidati(s, modello);
    if (trovati.isEmpty()) {
        r.errori << "Foto non trovata: " + modello;
        return r;
    }
    const QString sorgente = sceltaTra(trovati);
    const QString nome = NumeraSegnaposto(NomeFotoKq(n, pdr, data_lettura, ora_lettura), s.CONTATORE_FOTO);
    if (copia(r, s.cartella_sorgente + sorgente, cartella, nome, false)) {
        r.elaborate << sorgente + "\t" + nome;
        r.copiata = true;
    }
    return r;
}

QString NomeFotoKq(int n, const QString &pdr, const QString &data_lettura, const QString &ora_lettura)
{
    const QString prefisso = n == 1 ? "Guasto_" : n == 6 ? "AmministratoreCondominio_" : "Notifica_";
    return prefisso + Fuzioni::RiempiCampo(pdr, "N", 8) + "_" + QString::number(n) + "_" +
           QString(data_lettura).replace('/', '-') + "_" + QString(ora_lettura).remove(':') + ".jpg_Standard";
}

} // namespace foto
