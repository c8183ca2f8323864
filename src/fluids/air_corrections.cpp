// Range and moisture corrections of the air screen.
#include <cmath>

#include "fluids/air_gas.h"

namespace ventaro {

void CorrectAirRange(float& pressure, float& temperature, MessageSink& messages) {
  if (pressure > 5E6f) {
    pressure = 5E6f;
    messages.ShowMessage("High pressure corrected", MessageKind::kCorrection);
  }
  if (!(pressure >= 1000.0f)) {
    pressure = 1000.0f;
    messages.ShowMessage("Low pressure corrected", MessageKind::kCorrection);
  }
  if (temperature > 500.0f) {
    temperature = 500.0f;
    messages.ShowMessage("High temperature corrected", MessageKind::kCorrection);
  }
  if (!(temperature >= -100.0f)) {
    temperature = -100.0f;
    messages.ShowMessage("Low temperature corrected", MessageKind::kCorrection);
  }
}

namespace {

constexpr int kHumidityLine = 6;
constexpr int kDewpointLine = 5;
constexpr float kMaxHumidity = 0.1f;
constexpr float kMinDewpoint = -100.0f;
constexpr int kRoundLimit = 8;

}  // namespace

void CorrectAirMoisture(float inletPressure, float inletTemperature, int& lastEditedLine,
                        float& humidity, float& dewpoint, float& vapourPressure,
                        MessageSink& messages) {
  bool switched = false;
  for (int round = 0; round < kRoundLimit; ++round) {
    if (!(humidity >= 0.0f)) {
      humidity = 0.0f;
      messages.ShowMessage("Low humidity corrected", MessageKind::kCorrection);
    }
    if (humidity > kMaxHumidity) {
      humidity = kMaxHumidity;
      messages.ShowMessage("High humidity corrected", MessageKind::kCorrection);
    }
    if (dewpoint > inletTemperature) {
      dewpoint = inletTemperature;
      messages.ShowMessage("High dewpoint corrected", MessageKind::kCorrection);
    }
    if (!(dewpoint >= kMinDewpoint)) {
      dewpoint = kMinDewpoint;
      messages.ShowMessage("Low dewpoint corrected", MessageKind::kCorrection);
    }

    const bool fromHumidity = lastEditedLine == kHumidityLine;
    if (fromHumidity) {
      const DewpointResult result = DewpointFromHumidity(humidity, inletPressure);
      vapourPressure = result.vapourPressure;
      dewpoint = result.dewpoint;
    } else {
      const HumidityResult result = HumidityFromDewpoint(dewpoint, inletPressure);
      vapourPressure = result.vapourPressure;
      humidity = result.humidity;
    }

    int nextDriver = 0;
    if (dewpoint > inletTemperature || dewpoint < kMinDewpoint) {
      nextDriver = kDewpointLine;
    } else if (humidity > kMaxHumidity) {
      nextDriver = kHumidityLine;
    } else {
      return;
    }
    // Below 0 deg C the humidity side cannot give the dewpoint it needs, and the two sides
    // would hand the state back and forth for ever: keep the humidity-driven state.
    if (switched && fromHumidity && nextDriver == kDewpointLine) return;
    lastEditedLine = nextDriver;
    switched = true;
  }
}

}  // namespace ventaro
