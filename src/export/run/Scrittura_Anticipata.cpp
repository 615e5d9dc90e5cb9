#include "export/run/Scrittura_Anticipata.h"

namespace esportazione {

ScritturaAnticipata::ScritturaAnticipata(LetturaBlocchi &lettura, std::function<bool(const QStringList &)> scrivi)
    : lettura_(lettura), scrivi_(std::move(scrivi)), filo_(&ScritturaAnticipata::lavora, this)
{}

ScritturaAnticipata::~ScritturaAnticipata()
{
    ferma_ = true;
    if (filo_.joinable())
        filo_.join();
}

ScritturaAnticipata::Esito ScritturaAnticipata::Attendi()
{
    if (filo_.joinable())
        filo_.join();
    return esito_;
}

void ScritturaAnticipata::lavora()
{
    try {
        QStringList righe;
        while (!ferma_) {
            if (!lettura_.Prossimo(righe, esito_.errore)) {
                esito_.finita = esito_.errore.isEmpty();
                return;
            }
            if (!scrivi_(righe)) {
                esito_.lasciato = true;
                esito_.righe = std::move(righe);
                return;
            }
        }
    } catch (...) {
        esito_.eccezione = std::current_exception();
    }
}

} // namespace esportazione
