#include "shared/files/TestoAnsi.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <array>

namespace importazione {

namespace {

// Bytes 0x80 to 0x9F; the rest of the code page is ISO 8859-1.
constexpr char16_t alti[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                               0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                               0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

const std::array<char16_t, 256> &tabella()
{
    static const std::array<char16_t, 256> t = [] {
        std::array<char16_t, 256> a{};
        for (int i = 0; i < 256; ++i)
            a[i] = char16_t(i);
        for (int i = 0; i < 32; ++i)
            a[0x80 + i] = alti[i];
        return a;
    }();
    return t;
}

const QHash<char16_t, char> &inversa()
{
    static const QHash<char16_t, char> h = [] {
        QHash<char16_t, char> m;
        for (int i = 0; i < 32; ++i)
            m.insert(alti[i], char(0x80 + i));
        return m;
    }();
    return h;
}

constexpr qsizetype dimensioneBlocco = 1 << 20;

} // namespace

QChar CarattereAnsi(unsigned char byte)
{
    return QChar(tabella()[byte]);
}

QString DaAnsi(QByteArrayView byte)
{
    const auto &t = tabella();
    QString out(byte.size(), Qt::Uninitialized);
    QChar *d = out.data();
    const auto *s = reinterpret_cast<const unsigned char *>(byte.data());
    for (qsizetype i = 0; i < byte.size(); ++i)
        d[i] = QChar(t[s[i]]);
    return out;
}

QByteArray AdAnsi(const QString &testo)
{
    QByteArray out(testo.size(), Qt::Uninitialized);
    char *d = out.data();
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const char16_t c = testo[i].unicode();
        if (c < 0x80 || (c >= 0xA0 && c < 0x100)) {
            d[i] = char(c);
        } else {
            auto it = inversa().constFind(c);
            d[i] = it != inversa().cend() ? it.value() : '?';
        }
    }
    return out;
}

// ---- encoding -------------------------------------------------------------------------------------

namespace {

// Where the last character of a block may continue in the next one: the index of its lead byte, or
// the block's size when the block ends on a whole character.
qsizetype inizioUltimoCarattere(QByteArrayView b)
{
    for (qsizetype i = b.size() - 1; i >= 0 && i >= b.size() - 4; --i) {
        const auto c = static_cast<unsigned char>(b[i]);
        if ((c & 0xC0) == 0x80)
            continue;
        const qsizetype lunghezza = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
        return i + lunghezza > b.size() ? i : b.size();
    }
    return b.size();
}

} // namespace

CodificaFile CodificaDelFile(const QString &percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return CodificaFile::Ansi;
    bool oltreAscii = false;
    QByteArray resto;
    for (;;) {
        QByteArray b = resto + f.read(dimensioneBlocco);
        if (b.size() == resto.size())
            break;
        const qsizetype taglio = f.atEnd() ? b.size() : inizioUltimoCarattere(b);
        const QByteArrayView intero = QByteArrayView(b).first(taglio);
        if (!oltreAscii)
            oltreAscii =
                std::any_of(intero.begin(), intero.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        if (oltreAscii && !intero.isValidUtf8())
            return CodificaFile::Ansi;
        resto = b.mid(taglio);
    }
    if (!resto.isEmpty() && !QByteArrayView(resto).isValidUtf8())
        return CodificaFile::Ansi;
    return oltreAscii ? CodificaFile::Utf8 : CodificaFile::Ascii;
}

// ---- lines -------------------------------------------------------------------------------------

bool LettoreRigheAnsi::Apri(const QString &percorso)
{
    Chiudi();
    file_.setFileName(percorso);
    errore_ = !file_.open(QIODevice::ReadOnly);
    finito_ = errore_;
    return !errore_;
}

void LettoreRigheAnsi::Chiudi()
{
    if (file_.isOpen())
        file_.close();
    blocco_.clear();
    pos_ = 0;
    finito_ = true;
    saltaLF_ = false;
}

bool LettoreRigheAnsi::riempi()
{
    if (finito_)
        return false;
    blocco_.remove(0, pos_);
    pos_ = 0;
    const QByteArray altro = file_.read(dimensioneBlocco);
    if (altro.isEmpty()) {
        if (file_.error() != QFileDevice::NoError)
            errore_ = true;
        finito_ = true;
        return false;
    }
    blocco_ += altro;
    return true;
}

bool LettoreRigheAnsi::Fine()
{
    if (saltaLF_) {
        if (pos_ >= blocco_.size())
            riempi();
        if (pos_ < blocco_.size() && blocco_[pos_] == '\n')
            ++pos_;
        saltaLF_ = false;
    }
    while (pos_ >= blocco_.size()) {
        if (!riempi())
            return true;
    }
    return false;
}

qsizetype LettoreRigheAnsi::fineRiga(qsizetype da) const
{
    const char *d = blocco_.constData();
    for (qsizetype i = da; i < blocco_.size(); ++i)
        if (d[i] == '\r' || d[i] == '\n')
            return i;
    return -1;
}

bool LettoreRigheAnsi::Prossima(QString &riga)
{
    if (Fine())
        return false;
    qsizetype cerca = pos_;
    for (;;) {
        const qsizetype fine = fineRiga(cerca);
        if (fine >= 0) {
            riga = decodifica(QByteArrayView(blocco_).sliced(pos_, fine - pos_));
            pos_ = fine + 1;
            if (blocco_[fine] == '\r') { // a line feed right after it is part of the same end
                if (pos_ >= blocco_.size())
                    saltaLF_ = true;
                else if (blocco_[pos_] == '\n')
                    ++pos_;
            }
            return true;
        }
        cerca = blocco_.size();
        const qsizetype letti = cerca - pos_;
        if (!riempi()) {
            riga = decodifica(QByteArrayView(blocco_).sliced(pos_));
            pos_ = blocco_.size();
            return true;
        }
        cerca = letti; // riempi() moved the unread part to the start
    }
}

// ---- fixed-length records ----------------------------------------------------------------------

bool LettoreRecordFissi::Apri(const QString &percorso, int lunghezza)
{
    file_.close();
    file_.setFileName(percorso);
    lunghezza_ = lunghezza;
    numero_ = 0;
    if (lunghezza <= 0 || !file_.open(QIODevice::ReadOnly))
        return false;
    numero_ = file_.size() / lunghezza;
    return true;
}

bool LettoreRecordFissi::Prossimo(QString &record)
{
    const QByteArray b = file_.read(lunghezza_);
    if (b.size() < lunghezza_)
        return false;
    record = DaAnsi(b);
    return true;
}

bool LeggiRigheAnsi(const QString &percorso, QStringList &righe)
{
    righe.clear();
    LettoreRigheAnsi l;
    if (!l.Apri(percorso))
        return false;
    QString r;
    while (l.Prossima(r))
        righe << r;
    return !l.Errore();
}

} // namespace importazione
