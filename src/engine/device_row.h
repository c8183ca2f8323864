#pragma once
// One row of the device table: everything the program knows of a device
// kind. A new kind is a new row and, where the standard gives it equations of
// its own, those equations.
#include <variant>

#include "core/device_kind.h"
#include "core/edition.h"
#include "engine/discharge_2003.h"
#include "engine/equations_1980.h"
#include "engine/tappings.h"

namespace ventaro {

// The discharge-coefficient equations, and the expansion factors of the
// compressible fluids (liquids have epsilon 1 whatever the device).
using CoefficientModel = std::variant<FixedCoefficient, StolzEquation, Isa1932Nozzle1980, LongRadiusNozzleEquation,
                                      VenturiNozzleEquation, ReaderHarrisGallagher, Isa1932Nozzle2003>;
using ExpansionModel = std::variant<OrificeExpansion1980, ThermodynamicExpansion, OrificeExpansion2003>;

struct LimitRow {
  float minBore, minPipeDiameter, maxPipeDiameter, minBeta, maxBeta, maxReynolds;
};

// What one edition of the standard says of the device.
struct EditionColumns {
  LimitRow limits;
  float (*minimumReynolds)(float beta, float pipeDiameter);
  CoefficientModel (*coefficient)(Tappings tappings, double pipeDiameter);
  ExpansionModel (*expansion)(double p1, double kappa);
  // Uncertainties in %: of C at ReD, of epsilon at dp/p1 (32-bit, as printed).
  float (*coefficientUncertainty)(float beta, float reD, float pipeDiameter);
  float (*expansionUncertainty)(float beta, float dpOverP1, float kappa);
};

struct DeviceRow {
  DeviceKind kind;
  const char* name;                // the device pickbox's item
  const char* pickboxDescription;  // and its description line
  const char* description;         // the long name on the data sheet
  DeviceFamily family;
  Tappings tappings;
  float (*maxRelativeRoughness)(float beta);
  // The permanent pressure loss over dp, from C / sqrt(1 - beta^4) and beta.
  float (*pressureLoss)(float flowCoefficient, float beta, float dp);
  EditionColumns edition[2];  // by Edition

  const EditionColumns& In(Edition e) const { return edition[e == Edition::k2003 ? 1 : 0]; }
};

// The row of a known kind; nullptr for any other number.
const DeviceRow* FindDeviceRow(DeviceKind kind);

}  // namespace ventaro
