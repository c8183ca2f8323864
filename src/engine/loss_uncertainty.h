#pragma once
#include <cstdint>

#include "core/device_kind.h"

namespace ventaro {

struct ThermalExpansion {
  float temperatureLimit = 0;  // deg C
  float factor = 1;            // diameter at t / diameter at 20 deg C
};

// Built-in materials 1..7.
ThermalExpansion ThermalExpansionFactor(std::int16_t material, float temperature);

struct PressureLossResult {
  float loss = 0;             // Pa
  float lossCoefficient = 0;  // 0 when the velocity or density is not positive
};

PressureLossResult PressureLoss(DeviceKind deviceType, float flowCoefficient, float beta, float dp,
                                float inletDensity, float velocity);

struct CoefficientUncertainty {
  float c = 0;        // %
  float epsilon = 0;  // %
};

CoefficientUncertainty CoefficientUncertainties(float beta, float inletPressure, float dp, float reD,
                                                DeviceKind deviceType);

// Standard deviation of the flow in % from its six components.
float FlowUncertainty(float sC, float sEps, float beta, float pipeDiameterSdev, float boreSdev, float sDp,
                      float sRho);

// Standard deviation of the inlet density in % (sRho).
float DensityDeviation(float inletPressureSdev, float inletTemperatureSdev, float inletTemperature,
                       float baseDensitySdev);

}  // namespace ventaro
