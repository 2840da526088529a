// What the stand-in aircraft needs to know about its type: drag, engines, lever
// and weights. The runner above the simulator builds one from the aircraft files
// (the same reader the gauge modules use); host/ itself reads no aircraft file.
#pragma once

namespace sim::aircraft {

class AircraftModel {
 public:
  virtual ~AircraftModel() = default;

  virtual int EngineCount() const = 0;
  virtual double WingAreaSqFt() const = 0;
  // Zero-lift drag coefficient with its Mach term.
  virtual double DragCoefficient(double mach) const = 0;
  // Induced drag coefficient at a lift coefficient.
  virtual double InducedDragCoefficient(double liftCoefficient) const = 0;
  // Drag coefficient of flaps, gear and spoilers at their handle positions (0..16384).
  virtual double HandleDragCoefficient(double flapHandle, double gearHandle, double spoilerHandle) const = 0;

  // Per engine: static thrust (lbf), inlet area (ft^2), and the two engine tables at
  // N1 (percent), Mach and total air temperature (C): thrust as a fraction of static
  // thrust, and the ram-drag table value.
  virtual double StaticThrustLbf() const = 0;
  virtual double InletAreaSqFt() const = 0;
  virtual double ThrustFraction(double n1, double mach, double totalTempC) const = 0;
  virtual double RamDragFactor(double n1, double mach, double totalTempC) const = 0;
  // The engine lever model: N1 (percent) for a lever position in percent.
  virtual double N1ForLever(double leverPercent, double mach, double totalTempC, double altitudeFt) const = 0;

  // Weights in lb; the payload may change while flying (the loading is set).
  virtual double EmptyWeightLb() const = 0;
  virtual double PayloadLb() const = 0;

  // Magnetic variation (degrees, east positive) the aircraft's compass shows at a
  // position in degrees.
  virtual double MagneticVariationDeg(double latitudeDeg, double longitudeDeg) const = 0;
};

}  // namespace sim::aircraft
