#pragma once

/// The branch of this installation, as its main file names it: the branch its registers book for and its workstations
/// start in, whichever branch this one works for at present (`ShopNumber`).
int installationBranch();
