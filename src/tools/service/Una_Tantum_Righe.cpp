#include "tools/service/Una_Tantum_Righe.h"

#include "shared/files/TestoAnsi.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Numeri.h"

#include <cmath>

namespace servizio {

namespace {

constexpr int CampiRadio = 25;
const char *const SenzaRadio = "meccanico";
constexpr int LunghezzaInp = 56;
const char *const MarcaCivico = "N.";

qint64 numeroIniziale(const QString &testo)
{
    const double v = Fuzioni::ValoreIniziale(testo);
    return std::isfinite(v) && std::fabs(v) < 9e18 ? qint64(v) : 0;
}

} // namespace

QString Campo(const QString &riga, QChar separatore, int n)
{
    return riga.split(separatore).value(n);
}

RigaRadio LeggiRigaRadio(const QString &riga)
{
    const QStringList campi = riga.split('|');
    RigaRadio r;
    const QString codice = campi.value(2).trimmed();
    if (codice.isEmpty() || campi.value(23) == SenzaRadio)
        return r;
    r.esito = RigaRadio::Esito::Rifiutata;
    if (campi.size() < CampiRadio)
        r.motivo = "meno di " + QString::number(CampiRadio) + " campi";
    else if (!Fuzioni::IsIntero(codice))
        r.motivo = "codice utente non numerico";
    if (!r.motivo.isEmpty())
        return r;
    r.esito = RigaRadio::Esito::Valida;
    r.codiceUtente = QString::number(codice.toLongLong());
    r.matricola = campi[23];
    r.chiave = campi[24];
    return r;
}

RigaInp LeggiRigaInp(const QString &riga)
{
    RigaInp r;
    if (riga.size() < LunghezzaInp)
        return r;
    r.valida = true;
    r.codiceUtente = numeroIniziale(riga.mid(0, 10));
    r.pdr = numeroIniziale(riga.mid(10, 10));
    r.coda = riga.mid(49, 7);
    return r;
}

CivicoSeparato SeparaCivico(const QString &indirizzo)
{
    CivicoSeparato c;
    const qsizetype dove = indirizzo.indexOf(MarcaCivico);
    if (dove < 0)
        return c;
    c.trovato = true;
    c.indirizzo = indirizzo.left(dove).trimmed();
    c.civico = indirizzo.mid(dove + 2).trimmed();
    return c;
}

QString RecordCuvelsto(const QString &codiceUtente, const QVariant &dataLettura, const QString &lettura)
{
    const QString data = dataLettura.isNull() ? QString() : dataLettura.toString();
    return "01" + Fuzioni::RiempiCampo(codiceUtente, "N", 8) + "001" + QString(13, ' ') + "00000000" + data +
           Fuzioni::RiempiCampo(lettura, "N", 8);
}

QString NomeFileModulo(const QString &campo)
{
    static const QString vietati = QStringLiteral("/\\:*?\"<>|");
    QString nome;
    for (QChar c : campo.trimmed())
        nome += (vietati.contains(c) || c.unicode() < 32 || c.unicode() == 127) ? QChar('_') : c;
    // A name that starts with a dot would be hidden, or climb out of the folder.
    while (nome.startsWith('.') || nome.startsWith(' '))
        nome.remove(0, 1);
    return nome;
}

bool LeggiRigheFile(const QString &percorso, QStringList &righe)
{
    importazione::LettoreRigheAnsi lettore;
    if (!lettore.Apri(percorso))
        return false;
    lettore.ImpostaUtf8(importazione::CodificaDelFile(percorso) == importazione::CodificaFile::Utf8);
    QString riga;
    while (lettore.Prossima(riga))
        righe << riga;
    const bool ok = !lettore.Errore();
    lettore.Chiudi();
    return ok;
}

} // namespace servizio
