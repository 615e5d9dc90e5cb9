// The client rules built so far: each file of rules/ registers its own. A client whose dispatch
// entry names a rule that is not registered here stops the run with a message naming it.

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"

namespace esportazione {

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
    regole::RegistraGAMBRUZI_ILVO_VASTRONE_BRISVATO(registro);
    regole::RegistraDRASSEL_QEJ_7OKUR_CSV(registro);
    regole::RegistraZERERIDOROV_BRUK(registro);
    regole::RegistraFULMAK_ACQUE_DROL(registro);
    regole::RegistraILVO_KROLI_TIGLEMO(registro);
    regole::RegistraTUMBRA_SCARVELO_TESK(registro);
    regole::RegistraDULM_LOPU(registro);
    regole::RegistraVOLPU_BRUV(registro);
    regole::RegistraTULB_ORU_DORSEDO(registro);
    regole::RegistraPRUL_COLLINE_PIMBERA(registro);
    regole::RegistraSORMELVINATA_TRESK(registro);
    regole::RegistraDORBANEX_DOLSAVO_GALZO_ACQUE_LETTURE(registro);
    regole::RegistraTROBIGA_FENVOL_PULTENA_PULMO(registro);
    regole::RegistraPALBRUZIO_IVU_MIRBO_DERUB_GLUMO_U7U_7OKUR(registro);
    regole::RegistraFELSORBI(registro);
    regole::RegistraCUVREL_BORLEPPO_VORNALDO_SLOM_PLOSEVANDA_TOMBRASI(registro);
    regole::RegistraWEJ_TUZMA_XEV_DELSUR_VENDRUSA_MIRBO2019_FERD(registro);
    regole::RegistraSOMBREL_LIMBRASOTO_GURLOP2016_SINISTRA_ZOLP(registro);
    regole::RegistraOBLUNDA(registro);
    regole::RegistraNORB2017(registro);
    regole::RegistraMELVOTANA_TELBU_SULVANO_JIV_DRULA_PLIMBO(registro);
    regole::RegistraPELGASTRA_MELBUR_VEMBO2021_CAVURDIANO_VOBYNEW(registro);
    regole::RegistraBOVINTA_ENERGIA(registro);
    regole::RegistraCUVELSTO2000(registro);
    regole::RegistraBIRGANO_VARMELOCCA2019_TAMBLO_PUMI_YOZ_ATO5(registro);
    regole::RegistraFRUM(registro);
    regole::RegistraFRUSMALTE_KINU_MORZ_TUZMA2023_TESK2023(registro);
    regole::RegistraTESK2019_VEMBO_TUZMA_KYV_SAP(registro);
    regole::RegistraDULM_NEW_2022_2023(registro);
    regole::RegistraGAMBRUZI2020_XEV2021(registro);
    regole::RegistraGULMEO_GRAN_BROLT(registro);
    regole::RegistraJYZ2022_HULM_ALTRICOMUNI_FRASPEL(registro);
    regole::RegistraPRUV(registro);
    regole::RegistraPRUV_CENS_UT(registro);
    regole::RegistraLOPU2014_LOPU2018(registro);
    regole::RegistraVOBY(registro);
    regole::RegistraJUX(registro);
    regole::RegistraTESK_SOSTITUZIONI(registro);
}

} // namespace esportazione
