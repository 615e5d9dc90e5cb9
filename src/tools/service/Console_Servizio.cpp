#include "tools/service/Console_Servizio.h"

#include "shared/text/Fuzioni_Campi.h"

namespace servizio {

QString VoceLavorazione(const QString &numero, const QString &nome)
{
    return Fuzioni::RiempiCampo(numero, "N", 6) + "-" + nome;
}

QStringList VociLavorazioni(const QList<Fuzioni::RigaLavorazione> &righe)
{
    QStringList voci;
    for (const Fuzioni::RigaLavorazione &r : righe)
        voci << VoceLavorazione(r.lav, r.nome);
    return voci;
}

QString NumeroDaVoce(const QString &voce)
{
    return voce.left(6);
}

const QList<BottoneConsole> &BottoniConsole()
{
    using G = Gruppo;
    static const QList<BottoneConsole> bottoni = {
        {"btRimpiazzaExtra", "Rimpiazza campi extra tra due lavorazioni mecciando SEQUENZA, PDR, MATRICOLA",
         G::Finestra, 142, 750, 8715, 435},
        {"DulmordbyLineaBulmo", "DULM - Recupera ordinamento da lineabulmo", G::Finestra, 142, 1170, 8715, 495},
        {"Command1", "Recupera letture SPE da file di spedizione", G::Finestra, 142, 1650, 8715, 495},
        {"btMEGA_TRACASO_DA_ZUX3", "MEGA TRAVASO DA ZUX 3", G::Migrazione, 0, -15, 3990, 885},
        {"btRunQuery", "RUN QUERY ZUX3 SU ZUX 4", G::Finestra, 142, 3000, 8715, 495},
        {"btRiallineaIdLavorazione", "Riallinea id_lavorazione tra LETTURE e LAVORAZIONE", G::Finestra, 142, 3480, 8715,
         495},
        {"btRipopolaTRasportoDati", "Ripopola TRASPORTO DATI", G::Ripopolamento, 5070, 0, 3645, 1260},
        {"btRecuperaDaTrasportoDati", "Recupera da Trasporto Dati", G::Recupero, 2565, -15, 2520, 780},
        {"btRipulisciTrasportoDati", "Ripulisci Trasporto Dati", G::Recupero, 5070, -15, 3645, 780},
        {"btCorreggiEnti", "Correggi ENTI nella tabella lavorazioni", G::Finestra, 142, 6000, 4365, 525},
        {"btVOBYConsumigg", "Aggiorna ProDie VOBY", G::Finestra, 4492, 5985, 4350, 540},
        {"Command4", "BRINZO - travaso ZUX3 acque gambruzi", G::Finestra, 142, 6510, 4365, 495},
        {"BtElaboraNomiFoto", "Elabora Nomi Foto", G::Finestra, 4522, 6510, 4320, 495},
        {"bt_ContrassegnaCartoline", "Contrassegna Cartoline da Data a Data per uno specifico ente", G::Finestra, 142,
         6990, 8715, 495},
        {"Command7", "Foto per OCR", G::Finestra, 142, 7470, 4395, 465},
        {"Command10", "TRUMELA PDF GLUMO", G::Finestra, 4560, 7480, 4275, 450},
        {"btMinMaxPeriodo", "Rigenera Min e Max da Consumo standerd del Periodo", G::Finestra, 142, 7920, 8715, 495},
        {"btSistemaLet0VOBY", "Sistema Let0 Voby", G::Finestra, 142, 8400, 3915, 495},
        {"zoz", "FOTO WIB", G::Finestra, 3960, 8400, 2610, 495},
        {"Command5", "O", G::Finestra, 6600, 8400, 255, 495},
        {"Command11", "O", G::Finestra, 6960, 8400, 255, 495},
        {"Command9", "Command9", G::Finestra, 7290, 8400, 1125, 495},
        {"btProteggiSiti", "Proteggi siti in PHP - Agginge una funz ai Get e Post", G::Finestra, 142, 8880, 5835, 495},
        {"Command12", "Carica letture gosk", G::Finestra, 6000, 8880, 1575, 495},
        {"Command13", "Rinomina foto Gosk", G::Finestra, 7680, 8880, 1335, 495},
        {"btDescAccInLocazione", "Trasforma DESC ACC di ZUX 3 in CODICE LOCAZIONE in ZUX4 dal campo Note_Nuove",
         G::Finestra, 142, 9360, 6915, 495},
        {"cRecuperaLetture", "Rec. letture da log set zux5 v57", G::Finestra, 7080, 9360, 1815, 495},
        {"btRicalcolaFlag", "Ricalcola Flag", G::Finestra, 142, 9840, 1665, 495},
        {"btEliminaCorrezione", "Elimina Correzione M/C da Extra", G::Finestra, 1800, 9840, 2715, 495},
        {"VOBY", "VOBY", G::Finestra, 4560, 9840, 1365, 495},
        {"Command8", "XML", G::Finestra, 5880, 9840, 1150, 495},
        {"CRecuperaDalogCompletiv57", "Rec. letture da log completi zux5 v57", G::Finestra, 7080, 9840, 1815, 495},
        {"Command3", "zoz", G::Finestra, 9960, 6360, 735, 375},
        {"Command2", "Tmp", G::Finestra, 6540, 13095, 1515, 495},
        {"Command6", "Command6", G::Finestra, 19620, 4365, 765, 465},
    };
    return bottoni;
}

} // namespace servizio
