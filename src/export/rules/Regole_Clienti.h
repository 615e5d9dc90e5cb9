/*
 * Declares the functions through which groups of export rules enter one shared registry. Each
 * takes the registry by reference and returns nothing. In the BOVINTA_GLUSO_ACQUE and CUVELSTO2000
 * files the function pairs text keys with rule functions by calling Registra. Those rule functions
 * sit in unnamed namespaces, so other files reach them through the registry and not by name.
 */
#pragma once
// One registration function per rule file of rules/, named as its file. Files are named by the shape
// of their rules; to find a client's rule, look its key up in the tables of export/Smistamento.cpp.

namespace esportazione {
// A forward declaration is enough here, as the registry is only passed by reference; a file that
// calls Registra needs the full class.
class RegistroRegole;
namespace regole {

// Declaring a function here does not run it: its keys exist only after it has been called with the
// registry. The definition must have the same name, parameter and namespace, or the call will not
// link.
void RegistraKYV(RegistroRegole &registro);
void RegistraVARMELOCCA(RegistroRegole &registro);
// Adds two keys, both with the "inline:" prefix as part of the key.
void RegistraBOVINTA_GLUSO_ACQUE(RegistroRegole &registro);
void RegistraBOLVIN(RegistroRegole &registro);
void RegistraJYZ_GAS_JUZ_EXCEL(RegistroRegole &registro);
void RegistraPOLVEK(RegistroRegole &registro);
void RegistraDUSMAROBA_KUVO(RegistroRegole &registro);
void RegistraGORTEL(RegistroRegole &registro);
void RegistraGURLOP_MIRBO(RegistroRegole &registro);
void RegistraVORGAMELLISTUNE_BRISVATO(RegistroRegole &registro);
void RegistraTIBO(RegistroRegole &registro);
void RegistraNORB(RegistroRegole &registro);
void RegistraGRUVO_SVILUPPO_JOV(RegistroRegole &registro);
void RegistraFissi_Codici_Nota(RegistroRegole &registro);
void RegistraDRASSEL_QEJ_7OKUR_CSV(RegistroRegole &registro);
void RegistraDelimitati_Senza_Ultimo_Separatore(RegistroRegole &registro);
void RegistraFULMAK_ACQUE_DROL(RegistroRegole &registro);
void RegistraILVO_KROLI_TIGLEMO(RegistroRegole &registro);
void RegistraTUMBRA_SCARVELO_TESK(RegistroRegole &registro);
void RegistraDULM_LOPU(RegistroRegole &registro);
void RegistraVOLPU_BRUV(RegistroRegole &registro);
void RegistraCon_Esito_Preavviso(RegistroRegole &registro);
void RegistraPRUL_COLLINE_PIMBERA(RegistroRegole &registro);
void RegistraSORMELVINATA_TRESK(RegistroRegole &registro);
void RegistraFissi_Lettura_e_Motivo(RegistroRegole &registro);
void RegistraMunicipi_e_Perdite(RegistroRegole &registro);
void RegistraDelimitati_Note_e_Sostituzioni(RegistroRegole &registro);
void RegistraFELSORBI(RegistroRegole &registro);
void RegistraSeconda_Tabella(RegistroRegole &registro);
void RegistraSostituzioni_da_Risposte_e_Fissi(RegistroRegole &registro);
void RegistraTipo_Lettura_e_Cifre(RegistroRegole &registro);
void RegistraOBLUNDA(RegistroRegole &registro);
void RegistraNORB2017(RegistroRegole &registro);
void RegistraFissi_Cambi_e_Coordinate(RegistroRegole &registro);
void RegistraPreavvisi_e_Appuntamenti(RegistroRegole &registro);
void RegistraBOVINTA_ENERGIA(RegistroRegole &registro);
// Adds two keys whose rules share the same note and closing fields.
void RegistraCUVELSTO2000(RegistroRegole &registro);
void RegistraDelimitati_Risposte_e_Codici(RegistroRegole &registro);
void RegistraFRUM(RegistroRegole &registro);
void RegistraPreavviso_Obbligatorio(RegistroRegole &registro);
void RegistraServizio_a_Blocchi(RegistroRegole &registro);
void RegistraDULM_NEW_2022_2023(RegistroRegole &registro);
void RegistraGAMBRUZI2020_XEV2021(RegistroRegole &registro);
void RegistraAcqua_Preavviso_Obbligatorio(RegistroRegole &registro);
void RegistraPosizione_e_Tentativi(RegistroRegole &registro);
void RegistraPRUV(RegistroRegole &registro);
void RegistraPRUV_CENS_UT(RegistroRegole &registro);
void RegistraLOPU2014_LOPU2018(RegistroRegole &registro);
void RegistraVOBY(RegistroRegole &registro);
void RegistraJUX(RegistroRegole &registro);
void RegistraTESK_SOSTITUZIONI(RegistroRegole &registro);

} // namespace regole
} // namespace esportazione
