// The pre-notice tools' reading of a client's cells: each ";" field of the input as a notice mode
// and contact, a planned date and a band. A contact is never written without a mode, an e-mail
// always holds "@", a phone number always begins with "0039" and no contact holds a blank; a date
// and a band are written only as the client's layout has them.
#include "Comune.h"
#include "import/sidefiles/Preavvisi_Contatti.h"
#include "import/sidefiles/Preavvisi_Date.h"
#include "shared/files/TestoAnsi.h"

#include <QDate>

namespace {

bool cifre(const QString &t)
{
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void contatto(const QString &parole, const QString &cella)
{
    const file_ente::Preavviso p = file_ente::PreavvisoDaCelle(parole, cella);
    if (p.modo < 0 || p.modo > 3)
        fz::Violato("un modo di preavviso fuori tabella");
    if (p.modo != 0 && p.contatto.contains(' '))
        fz::Violato("un contatto con uno spazio");
    if (p.modo == 2 && !p.contatto.contains('@'))
        fz::Violato("una e-mail senza @");
    if ((p.modo == 1 || p.modo == 3) && !p.contatto.isEmpty() && !p.contatto.startsWith("0039"))
        fz::Violato("un numero senza 0039");
}

void data(const QString &testo)
{
    using G = file_ente::GruppoPreavvisi;
    if (const auto a = file_ente::DataPreavviso(G::A, testo))
        if (a->size() != 8 || !cifre(*a) || !QDate::fromString(*a, "yyyyMMdd").isValid())
            fz::Violato("una data del gruppo A non di otto cifre valide");
    if (const auto b = file_ente::DataPreavviso(G::B, testo))
        if (!QDate::fromString(*b, "dd/MM/yyyy").isValid())
            fz::Violato("una data del gruppo B non valida");
}

void fascia(const QString &testo)
{
    using G = file_ente::GruppoPreavvisi;
    const auto a = file_ente::FasciaPreavviso(G::A, testo);
    const auto b = file_ente::FasciaPreavviso(G::B, testo);
    if (a.has_value() != b.has_value())
        fz::Violato("una fascia accettata da un solo gruppo");
    if (a && (a->size() != 2 || a->at(0).contains(';') || a->at(1).contains(';')))
        fz::Violato("una fascia del gruppo A che non sono due campi");
    if (b && (b->size() != 1 || b->at(0).contains(';')))
        fz::Violato("una fascia del gruppo B che non è un campo");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data_, size_t size)
{
    fz::Prepara();
    const QStringList campi = importazione::DaAnsi(fz::Dati(data_, size)).split(';');
    for (int i = 0; i < campi.size(); ++i) {
        contatto(campi[i], campi.value(i + 1));
        data(campi[i]);
        fascia(campi[i]);
    }
    return 0;
}
