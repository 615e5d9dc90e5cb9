#pragma once
// Client files are single-byte text in the Windows code page 1252. A line ends at CR LF, at CR or at a
// line feed alone (files saved on other systems). Fixed-length files have no line ends at all: every
// record is the next n bytes, whatever they hold.

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

namespace importazione {

// Every byte becomes one character; the five bytes that the code page leaves undefined become the
// control characters of the same value, so that the text goes back to the same bytes.
QString DaAnsi(QByteArrayView byte);
// The reverse; a character outside the code page becomes "?".
QByteArray AdAnsi(const QString &testo);
// The character that a byte of the code page stands for.
QChar CarattereAnsi(unsigned char byte);

// What a client file holds: plain ASCII, valid UTF-8 with multi-byte characters, or single-byte
// text of the code page (anything else).
enum class CodificaFile { Ascii, Utf8, Ansi };
// Reads the whole file once; Ansi when it cannot be read.
CodificaFile CodificaDelFile(const QString &percorso);

// Reads the lines of a text file in large blocks, in time linear in the file's size however long a
// line is.
class LettoreRigheAnsi {
public:
    bool Apri(const QString &percorso);
    // Lines decoded as UTF-8 instead of the code page (a client file saved as UTF-8).
    void ImpostaUtf8(bool utf8) { utf8_ = utf8; }
    // The next line without its end; false at the end of the file.
    bool Prossima(QString &riga);
    // True when the end of the file has been reached (no further line).
    bool Fine();
    bool Errore() const { return errore_; }
    QString TestoErrore() const { return file_.errorString(); }
    void Chiudi();

private:
    bool riempi();
    QString decodifica(QByteArrayView byte) const { return utf8_ ? QString::fromUtf8(byte) : DaAnsi(byte); }
    qsizetype fineRiga(qsizetype da) const;
    QFile file_;
    QByteArray blocco_;
    qsizetype pos_ = 0;
    bool finito_ = false;  // the file has no more bytes to read
    bool saltaLF_ = false; // the last line ended at a CR that closed the block
    bool errore_ = false;
    bool utf8_ = false;
};

// Reads a file of fixed-length records without line ends.
class LettoreRecordFissi {
public:
    // False when the file cannot be opened or the length is not above 0.
    bool Apri(const QString &percorso, int lunghezza);
    // The number of whole records in the file; a short last piece is not one.
    qint64 NumeroRecord() const { return numero_; }
    // The next record; false when fewer than `lunghezza` bytes are left.
    bool Prossimo(QString &record);
    bool Fine() const { return file_.atEnd(); }
    void Chiudi() { file_.close(); }

private:
    QFile file_;
    int lunghezza_ = 0;
    qint64 numero_ = 0;
};

// The lines of a whole text file (small side files); false when it cannot be read.
bool LeggiRigheAnsi(const QString &percorso, QStringList &righe);

} // namespace importazione
