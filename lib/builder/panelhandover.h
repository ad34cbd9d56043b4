// PanelHandOver: what the solver takes over from a case's panel model before it solves.
#pragma once

namespace nemba {

class CKOVRADat;
class CModelDat;

// Copies the load condition, the entry count, the AMZ pillar-site table, the zone cell
// lists, the reference cells and the bleeder-row flags of `kovra` into `model` and installs
// the result readers; afterwards the solver needs nothing more from the case object.
bool LoadKovraModel(CModelDat& model, const CKOVRADat& kovra);

}  // namespace nemba
