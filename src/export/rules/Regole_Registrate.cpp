// The client rules built so far: each file of rules/ registers its own. A client whose dispatch
// entry names a rule that is not registered here stops the run with a message naming it.

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"

namespace esportazione {

// Fills one registry with the client export rules by calling the registration function of each
// rules group in turn. Each function receives the same registro by reference and binds dispatch
// names to the code that finishes a client's record, so the calls have no result other than what
// they leave in the registry. Nothing is exported here: the bound functions run later, when a
// reading is dispatched. A new rules group needs its own call in this list, otherwise its names
// stay unbound even though its code is compiled.
void RegistraRegoleClienti(RegistroRegole &registro)
{
    regole::RegistraKYV(registro);
    regole::RegistraVARMELOCCA(registro);
    regole::RegistraBOVINTA_GLUSO_ACQUE(registro);
    regole::RegistraBOLVIN(registro);
    regole::RegistraJYZ_GAS_JUZ_EXCEL(registro);
    regole::RegistraPOLVEK(registro);
    regole::RegistraDUSMAROBA_KUVO(registro);
    regole::RegistraGORTEL(registro);
    regole::RegistraGURLOP_MIRBO(registro);
    regole::RegistraVORGAMELLISTUNE_BRISVATO(registro);
    regole::RegistraTIBO(registro);
    regole::RegistraNORB(registro);
    regole::RegistraGRUVO_SVILUPPO_JOV(registro);
    regole::RegistraFissi_Codici_Nota(registro);
    regole::RegistraDRASSEL_QEJ_7OKUR_CSV(registro);
    regole::RegistraDelimitati_Senza_Ultimo_Separatore(registro);
    regole::RegistraFULMAK_ACQUE_DROL(registro);
    regole::RegistraILVO_KROLI_TIGLEMO(registro);
    regole::RegistraTUMBRA_SCARVELO_TESK(registro);
    regole::RegistraDULM_LOPU(registro);
    regole::RegistraVOLPU_BRUV(registro);
    regole::RegistraCon_Esito_Preavviso(registro);
    regole::RegistraPRUL_COLLINE_PIMBERA(registro);
    regole::RegistraSORMELVINATA_TRESK(registro);
    regole::RegistraFissi_Lettura_e_Motivo(registro);
    regole::RegistraMunicipi_e_Perdite(registro);
    regole::RegistraDelimitati_Note_e_Sostituzioni(registro);
    regole::RegistraFELSORBI(registro);
    // One call can bind several unrelated functions: this one binds six names, each to a function
    // of its own.
    regole::RegistraSeconda_Tabella(registro);
    regole::RegistraSostituzioni_da_Risposte_e_Fissi(registro);
    regole::RegistraTipo_Lettura_e_Cifre(registro);
    regole::RegistraOBLUNDA(registro);
    regole::RegistraNORB2017(registro);
    regole::RegistraFissi_Cambi_e_Coordinate(registro);
    regole::RegistraPreavvisi_e_Appuntamenti(registro);
    regole::RegistraBOVINTA_ENERGIA(registro);
    regole::RegistraCUVELSTO2000(registro);
    regole::RegistraDelimitati_Risposte_e_Codici(registro);
    regole::RegistraFRUM(registro);
    // Here five names lead to a single function, told apart by a variant held in the lambda, so
    // the number of calls in this list is not the number of clients served.
    regole::RegistraPreavviso_Obbligatorio(registro);
    regole::RegistraServizio_a_Blocchi(registro);
    regole::RegistraDULM_NEW_2022_2023(registro);
    regole::RegistraGAMBRUZI2020_XEV2021(registro);
    regole::RegistraAcqua_Preavviso_Obbligatorio(registro);
    regole::RegistraPosizione_e_Tentativi(registro);
    regole::RegistraPRUV(registro);
    regole::RegistraPRUV_CENS_UT(registro);
    regole::RegistraLOPU2014_LOPU2018(registro);
    regole::RegistraVOBY(registro);
    regole::RegistraJUX(registro);
    regole::RegistraTESK_SOSTITUZIONI(registro);
}

} // namespace esportazione
