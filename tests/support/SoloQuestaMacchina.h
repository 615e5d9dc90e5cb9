#pragma once
// No test reaches outside the machine: every HTTP and FTP transfer of the program is kept to
// loopback addresses (the local servers of this folder), and one that would go elsewhere fails its
// test, naming the address, before anything is sent.

namespace zt {

void SoloQuestaMacchina();

} // namespace zt
