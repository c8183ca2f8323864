#pragma once
#include <cstdint>

#include "core/device_kind.h"

namespace ventaro {

// The equations of ISO 5167:2003 that differ from the 1980 ones: C of the
// orifice plates (Reader-Harris/Gallagher) and of the ISA 1932 nozzle, and
// the orifice expansibility. 64-bit throughout; the constants are the
// standard's decimals as written.
//
// The solver evaluates them at every step with two of beta, ReD and dp held
// (Flow: beta and dp, Diff: beta and ReD, Beta: ReD and dp), so the parts
// that depend on one input only are kept until that input changes.
class Discharge2003 {
 public:
  // deviceType 1..4; the tapping lengths of the orifice plates follow from it
  // and the pipe diameter D [m].
  Discharge2003(DeviceKind deviceType, double pipeDiameter);
  // Any tapping lengths L1 and L2' (relative to D), for an orifice plate.
  Discharge2003(double l1, double l2, double pipeDiameter);

  double Coefficient(double beta, double reD);
  // The orifice expansibility; a negative value for a state that has none
  // (dp >= p1, p1 or kappa not above 0).
  double OrificeExpansibility(double beta, double p1, double dp, double kappa);

 private:
  void SetBeta(double beta);
  void SetReynolds(double reD);

  bool nozzle_ = false;
  double d_ = 0, l1_ = 0, l2_ = 0;
  double upstream_ = 0;  // 0.043 + 0.080 exp(-10 L1) - 0.123 exp(-7 L1)
  // Kept parts, NaN until first set.
  double beta_, reD_, dpKey_, p1Key_, kappaKey_;
  double betaPart_ = 0, b4_ = 0, b8_ = 0, b35_ = 0, b07_ = 0, b08_ = 0, tapTerm_ = 0;
  double x03_ = 0, x07_ = 0, x08_ = 0, x115_ = 0;
  double tauPower_ = 0;
};

// C by the Reader-Harris/Gallagher equation with the tapping lengths L1 and
// L2' and the small-pipe term below D = 0.07112 m.
double ReaderHarrisGallagherCoefficient(double beta, double reD, double pipeDiameter, double l1, double l2);

}  // namespace ventaro
