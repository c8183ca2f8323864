"""Main calculation after a load and the two-page data sheet."""
import math

from f32 import f, c, mul, div, add, sub, sqrt as fsqrt
import engine_ref as E
import text_ref as T
from text_ref import number_text as nt, round_significant as rs


class Stop(Exception):
    pass


def main_calculation(r, msgs, solver):
    """Entry, first pass (ComputeFlow after a bore edit), derived values and
    the leaving steps with every question answered yes."""
    lim = E.load_device_limits(r["deviceType"])
    r.update(lim)
    r["relativeRoughness"] = div(r["pipeRoughness"], r["pipeDiameter20"]) if r["pipeDiameter20"] else 0.0
    if r["calcFlowRatio"] == 0:
        r["calcFlowRatio"] = f(math.sqrt(0.5))
    if r["calcDiffPressureRatio"] == 0:
        r["calcDiffPressureRatio"] = c("0.5")
    # The program's documented mend: ratios from a file outside the ranges an
    # edit allows (0.3..1, 0.09..1) are brought into them silently.
    r["calcFlowRatio"] = max(min(r["calcFlowRatio"], 1.0), c("0.3"))
    r["calcDiffPressureRatio"] = max(min(r["calcDiffPressureRatio"], 1.0), c("0.09"))
    if r["fluidType"] < 3:
        r["maxDiffPressure"] = r["inletPressure"]
    else:
        r["maxDiffPressure"] = mul(c("0.25"), r["inletPressure"])
    if r["fullScaleDiffPressure"] == 0:
        r["fullScaleDiffPressure"] = div(r["maxDiffPressure"], 10.0)
    if r["workingBeta"] == 0:
        r["workingBeta"] = c("0.6")
    for _ in range(2):  # entry clamp, then the clamp of the bore-edit pass
        if r["workingBeta"] > r["maxBeta"]:
            r["workingBeta"] = r["maxBeta"]
            msgs.append("Too high Beta corrected")
        elif r["workingBeta"] < r["minBeta"]:
            r["workingBeta"] = r["minBeta"]
            msgs.append("Too low Beta corrected")
    if r["fullScaleDiffPressure"] > r["maxDiffPressure"]:
        msgs.append("DiffFS wrong")
        raise Stop()
    s = r["calcDiffPressureRatio"]
    q_ratio = r["calcFlowRatio"]
    r["calcDiffPressure"] = mul(r["fullScaleDiffPressure"], s)
    out = solver.solve("Flow", r["fluidType"], r.get("calcFlow", 0.0), r["calcDiffPressure"],
                       r["workingBeta"], r["pipeDiameter"], r["inletDensity"], r["inletViscosity"],
                       r["inletPressure"], r["isentropicExponent"], r["deviceType"])
    r["calcFlow"] = out["flow"]
    r["calcDiffPressure"] = out["diffPressure"]
    r["workingBeta"] = out["beta"]
    for k in ("dischargeCoefficient", "flowCoefficient", "expansionFactor"):
        r[k] = out[k]
    r["calcReynolds"] = out["reynolds"]
    r["reynoldsForC"] = out["reynoldsForC"]
    # derived values
    b = r["workingBeta"]
    D = r["pipeDiameter"]
    r["fullScaleFlow"] = div(r["calcFlow"], q_ratio)
    r["fullScaleDiffPressure"] = div(r["calcDiffPressure"], s)
    r["fullScaleVelocity"] = div(mul(E.FOUR_OVER_PI, r["fullScaleFlow"]), mul(mul(D, D), r["inletDensity"]))
    r["fullScaleReynolds"] = div(mul(mul(r["fullScaleVelocity"], D), r["inletDensity"]), r["inletViscosity"])
    r["minimumReynolds"] = E.minimum_reynolds(b, D, r["deviceType"])
    if r["calcReynolds"] < r["reynoldsForC"]:
        msgs.append("Used lowest permitted ReD to calc. C")
    r["workingBore"] = mul(b, D)
    r["normalBore"] = div(r["workingBore"], r["deviceExpansionFactor"])
    r["diffPressureRatio"] = div(r["fullScaleDiffPressure"], r["inletPressure"])
    # leaving
    if r["fullScaleReynolds"] > r["maxReynolds"]:
        msgs.append("Max Reynolds' number = " + nt(r["maxReynolds"]) + "  Continue Y/N ? Y")
    if mul(4.0, r["minimumReynolds"]) > r["fullScaleReynolds"]:
        msgs.append("ReD low")
    if r["minBore"] > r["normalBore"]:
        msgs.append("Minimum bore = " + nt(T.scale_to_display(r["U"], "lengthFactor", r["minBore"]))
                    + " " + r["U"]["lengthUnit"] + "  Continue Y/N ? Y")
    r["maxRelativeRoughness"] = E.max_relative_roughness(b, r["deviceType"])
    if r["relativeRoughness"] > r["maxRelativeRoughness"]:
        msgs.append("Maximum roughness = " + nt(r["maxRelativeRoughness"]) + "  Continue Y/N ? Y")
    r["pressureLoss"], r["lossCoefficient"] = E.pressure_loss(
        r["deviceType"], r["flowCoefficient"], b, r["fullScaleDiffPressure"], r["inletDensity"],
        r["fullScaleVelocity"])


class Printer:
    def __init__(self):
        self.lines = []
        self.cur = ""

    def col(self, n, text=""):
        if len(self.cur) >= n:
            self.end()
        self.cur = self.cur.ljust(n - 1) + text

    def put(self, text):
        self.cur += text

    def end(self):
        self.lines.append(self.cur)
        self.cur = ""

    def empty(self):
        self.end()

    def formfeed(self):
        self.lines.append("\f")


def display(r, value, kind):
    U = r["U"]
    if kind == 1:
        return T.flow_to_display(U, value, r["baseDensity"]), U["flowUnit"]
    if kind == 2:
        return T.scale_to_display(U, "pressureFactor", value), U["pressureUnit"]
    if kind == 3:
        return T.scale_to_display(U, "diffPressureFactor", value), U["diffPressureUnit"]
    if kind == 4:
        return T.scale_to_display(U, "lengthFactor", value), U["lengthUnit"]
    if kind == 5:
        return T.scale_to_display(U, "velocityFactor", value), U["velocityUnit"]
    if kind == 6:
        return T.density_to_display(U, value), U["densityUnit"]
    if kind == 7:
        return T.viscosity_to_display(U, value, r["inletDensity"]), U["viscosityUnit"]
    if kind == 8:
        return T.temperature_to_display(U["temperatureUnit"], value, 0.0), U["temperatureUnit"]
    if kind == 9:
        return f(value), "%"
    return f(value), ""


def value_line(p, r, label, value, kind):
    v, unit = display(r, value, kind)
    p.col(10, label)
    p.col(50, nt(rs(v, 5)))
    p.col(65, unit)
    p.end()


def text_line(p, left, right=None):
    p.col(10, left)
    if right is not None:
        p.col(51, right)
    p.end()


def page_header(p, r, title, date):
    p.empty()
    text_line(p, "Ventaro Instrument Software")
    text_line(p, "Postbox 1990, 1 Meter Lane, Gauge Town")
    p.empty()
    text_line(p, "Program VENTARO   " + date, title)
    text_line(p, r["caseHeader"], "File: " + r["caseFileName"] + ".CAS")
    text_line(p, "Fluid: " + r["fluidDescription"], "Tag : " + r["caseTag"])
    text_line(p, "Calculated: " + r["operatorId"] + "  " + r["calculationDate"], "Rev : " + r["revisionCode"])
    p.empty()


def page1(p, r, date):
    V = lambda label, field, kind: value_line(p, r, label, r[field], kind)
    page_header(p, r, "Page 1: Device data", date)
    text_line(p, "Fluid type", r["fluidTypeName"])
    ft = r["fluidType"]
    if ft in (1, 2):
        V("Base pressure", "basePressure", 2)
        V("Base temperature", "baseTemperature", 8)
        V("Base density or sp.v.", "baseDensity", 6)
        V("Inlet pressure", "inletPressure", 2)
        V("Inlet temperature", "inletTemperature", 8)
        V("Inlet density or sp.v.", "inletDensity", 6)
        V("Inlet viscosity", "inletViscosity", 7)
    elif ft == 3:
        V("Inlet pressure", "inletPressure", 2)
        V("Inlet temperature ", "inletTemperature", 8)
        V("Inlet density or sp.v.", "inletDensity", 6)
        V("Inlet viscosity", "inletViscosity", 7)
        V("Isentropic exponent", "isentropicExponent", 0)
    elif ft in (4, 5):
        V("Base pressure", "basePressure", 2)
        V("Base temperature", "baseTemperature", 8)
        V("Base compressibility Zn", "baseCompressibility", 0)
        V("Base density or sp.v.", "baseDensity", 6)
        p.col(10, "Molecular mass")
        p.col(50, nt(r["molecularMass"]))
        p.col(65, "kg/kmol")
        p.end()
        V("Inlet pressure", "inletPressure", 2)
        V("Inlet temperature", "inletTemperature", 8)
        V("Inlet compressibility Zw", "inletCompressibility", 0)
        V("Inlet density or sp.v.", "inletDensity", 6)
        V("Inlet viscosity", "inletViscosity", 7)
        V("Isentropic exponent", "isentropicExponent", 0)
        if ft == 4:
            V("Dewpoint temperature", "dewpointTemperature", 8)
            V("Air humidity  (kg/kg dry air)", "airHumidity", 0)
            V("Vapor pressure", "vapourPressure", 2)
    p.empty()
    text_line(p, "Pipe: " + r["pipeTypeName"], r["pipeScheduleName"] + " " + r["pipeSizeName"])
    text_line(p, "Pipe material", r["pipeMaterialName"])
    V("Diam (20 deg C) ", "pipeDiameter20", 4)
    V("Working pipe diameter", "pipeDiameter", 4)
    V("Roughness", "pipeRoughness", 4)
    V("Relative roughness", "relativeRoughness", 0)
    V("Maximum pipe velocity", "fullScaleVelocity", 5)
    p.empty()
    text_line(p, r["deviceDescription"])
    text_line(p, "Material", r["deviceMaterialName"])
    V("Normal bore diameter", "normalBore", 4)
    V("Working bore diameter", "workingBore", 4)
    V("Working beta (d/D)", "workingBeta", 0)
    p.empty()
    V("Full scale flow", "fullScaleFlow", 1)
    V("Full sc. Reynolds' number", "fullScaleReynolds", 0)
    V("Calculation flow", "calcFlow", 1)
    V("Calc.flow Reynolds' number", "calcReynolds", 0)
    if r["reynoldsForC"] > r["calcReynolds"]:
        V("Used min. Reynolds' number", "reynoldsForC", 0)
    V("Full scale diff.press.", "fullScaleDiffPressure", 3)
    V("Calc. diff.press.", "calcDiffPressure", 3)
    value_line(p, r, "Full sc. Diff/inlet press.", mul(100.0, r["diffPressureRatio"]), 9)
    V("Discharge coefficient C", "dischargeCoefficient", 0)
    V("Flow coefficient alfa", "flowCoefficient", 0)
    V("Expansion factor epsilon", "expansionFactor", 0)
    V("Full sc. pressure loss", "pressureLoss", 2)
    V("Loss coefficient K", "lossCoefficient", 0)
    if 6 <= r["deviceType"] <= 9:
        text_line(p, "For venturis, ISO 5167 does not predict the loss with any precision.")
        text_line(p, "The loss may be less than indicated here.")
    p.empty()
    p.col(10, "The minimum Reynolds' number occurs at  ")
    pct = div(mul(100.0, r["minimumReynolds"]), r["fullScaleReynolds"]) if r["fullScaleReynolds"] else 0.0
    p.put(nt(rs(pct, 3)) + " ")
    p.put(" % of max. flow")
    p.end()
    ok = True
    if r["maxReynolds"] < r["fullScaleReynolds"]:
        V("Maximum Reynolds' number", "maxReynolds", 0)
        ok = False
    if r["maxRelativeRoughness"] < r["relativeRoughness"]:
        V("Maximum relative roughness", "maxRelativeRoughness", 0)
        ok = False
    if r["minBore"] > r["normalBore"]:
        V("Minimum permitted bore", "minBore", 4)
        ok = False
    if r["minPipeDiameter"] > r["pipeDiameter20"]:
        V("Minimum permitted pipe diam", "minPipeDiameter", 4)
        ok = False
    if r["maxPipeDiameter"] < r["pipeDiameter20"]:
        V("Maximum permitted pipe diam", "maxPipeDiameter", 4)
        ok = False
    if r["pipeTemperatureLimit"] < r["inletTemperature"]:
        V("Maximum permitted pipe temp", "pipeTemperatureLimit", 8)
    if r["deviceTemperatureLimit"] < r["inletTemperature"]:
        V("Maximum device temp", "deviceTemperatureLimit", 8)
    if not ok:
        text_line(p, "ISO 5167 does not support the calculated values")
    p.formfeed()


def page2(p, r, date, msgs, solver):
    U = r["U"]
    page_header(p, r, "Page 2: Performance", date)
    tt = div(mul(100.0, r["inletTemperatureSdev"]), add(r["inletTemperature"], c("273.15")))
    sp, sb = r["inletPressureSdev"], r["baseDensitySdev"]
    if E.ALIGN:
        srho = fsqrt(sp * sp + tt * tt + sb * sb)
    else:
        srho = fsqrt(add(add(mul(sp, sp), mul(tt, tt)), mul(sb, sb)))
    fsdp = r["fullScaleDiffPressure"]
    pts = []
    for x in (1.0, 0.5, 0.25, 0.0625):
        dp = mul(x, fsdp)
        ri = fsqrt(div(dp, fsdp)) if fsdp else 0.0
        qind = mul(ri, r["fullScaleFlow"])
        out = solver.solve("Flow", r["fluidType"], qind, dp, r["workingBeta"], r["pipeDiameter"],
                           r["inletDensity"], r["inletViscosity"], r["inletPressure"],
                           r["isentropicExponent"], r["deviceType"])
        if out["reynoldsForC"] > out["reynolds"]:
            msgs.append("Minimum permitted Re used")
        sc, se = E.coefficient_uncertainties(r["workingBeta"], r["inletPressure"], dp,
                                             out["reynoldsForC"], r["deviceType"])
        sdp = div(mul(r["diffPressureSdev"], fsdp), dp) if dp else 0.0
        sflow = E.flow_uncertainty(sc, se, r["workingBeta"], r["pipeDiameterSdev"], r["boreSdev"], sdp, srho)
        e = sub(div(mul(100.0, out["flow"]), qind), 100.0) if qind else 0.0
        # E cancels against 100: one unit in the last place of 100 x Qreal /
        # Qind (7.6E-06), and a unit or two of Qreal, are its real uncertainty.
        e = e + math.copysign(3e-5, T.PERTURB) if T.PERTURB else e
        if abs(e) < c("0.001"):
            e = 0.0
        pts.append(dict(x=x, dp=dp, r=ri, qind=qind, qreal=out["flow"], e=e, sflow=sflow,
                        re=out["reynoldsForC"], C=out["dischargeCoefficient"], sc=sc,
                        eps=out["expansionFactor"], se=se, sdp=sdp))
    text_line(p, "Standard deviations:")
    value_line(p, r, "Sdev of pipe diameter", r["pipeDiameterSdev"], 9)
    value_line(p, r, "Sdev of device diameter", r["boreSdev"], 9)
    value_line(p, r, "Sdev of diff.press. transmitter", r["diffPressureSdev"], 9)
    ft = r["fluidType"]
    tu = U["temperatureUnit"]
    if ft > 2:
        value_line(p, r, "Sdev of inlet pressure", r["inletPressureSdev"], 9)
        st = r["inletTemperatureSdev"]
        if tu in ("deg F", "deg R"):
            st = mul(st, c("1.8"))
        p.col(10, "Sdev of inlet temperature")
        p.col(50, nt(rs(st, 5)))
        p.col(65, tu)
        p.end()
    if ft in (2, 5):
        value_line(p, r, "Sdev of base density", r["baseDensitySdev"], 9)
    p.empty()
    text_line(p, "Data for selected flows:")
    p.empty()
    rows = [
        ("Diff.pres. " + U["diffPressureUnit"], lambda q: display(r, q["dp"], 3)[0], 5),
        ("Diff.pres.  %", lambda q: mul(100.0, q["x"]), 5),
        ("Indic.flow %", lambda q: mul(100.0, q["r"]), 5),
        ("Indic.flow " + U["flowUnit"], lambda q: display(r, q["qind"], 1)[0], 5),
        ("Real flow  " + U["flowUnit"], lambda q: display(r, q["qreal"], 1)[0], 5),
        ("Error      %", lambda q: q["e"], 3),
        ("Sdev flow  %", lambda q: q["sflow"], 4),
        ("ReD ", lambda q: q["re"], 4),
        ("C", lambda q: q["C"], 4),
        ("Sdev of C  %", lambda q: q["sc"], 4),
    ]
    if ft > 2:
        rows += [("Epsilon", lambda q: q["eps"], 4), ("Sdev Eps.  %", lambda q: q["se"], 4)]
    rows.append(("Sdev of dP %", lambda q: q["sdp"], 4))
    for text, fn, dig in rows:
        p.col(10, text)
        for i, q in enumerate(pts, 1):
            p.col(12 * i + 17, nt(rs(fn(q), dig)) + " ")
        p.end()
    p.empty()
    p.empty()
    text_line(p, "The 95 % confidence interval is 2 * Sdev")
    p.empty()
    text_line(p, "One compensation equation is:")
    text_line(p, "Qreal = Qind * (1 + CorrQ + CorrT + CorrP + CorrDensBase)")
    text_line(p, "If DensWork is continuously known, the equation is:")
    text_line(p, "Qreal = Qind * (1 + CorrQ + CorrDensWork)")
    p.empty()
    e1, e2 = pts[0]["e"], pts[1]["e"]
    a = div(sub(mul(2.0, e2), e1), 100.0)
    b = div(sub(e1, e2), 50.0)
    p.col(10, "CorrQ = " + nt(rs(a, 3)) + " " + (" + " if e1 > e2 else "") + nt(rs(b, 3)) + " "
          + " * (Qind /" + nt(rs(display(r, r["fullScaleFlow"], 1)[0], 4)) + " " + ")^2")
    p.col(67, "(" + U["flowUnit"] + ")")
    p.end()
    if ft > 2:
        k = mul(r["densityPressureCoefficient"], U["pressureFactor"])
        p.col(10, "CorrP = " + nt(rs(k, 3)) + " " + " * (PresWork -"
              + nt(rs(display(r, r["inletPressure"], 2)[0], 4)) + " " + ")")
        p.col(67, "(" + U["pressureUnit"] + ")")
        p.end()
    else:
        text_line(p, "CorrP = 0")
    if ft == 2:
        text_line(p, "CorrT is individual")
    else:
        k = r["densityTemperatureCoefficient"]
        if tu in ("deg F", "deg R"):
            k = div(k, c("1.8"))
        p.col(10, "CorrT = " + nt(rs(k, 3)) + " " + " * (TempWork -"
              + nt(rs(display(r, r["inletTemperature"], 8)[0], 4)) + " " + ")")
        p.col(67, "(" + tu + ")")
        p.end()

    def dens_line(start, value, dens_mid, spv_mid):
        d = T.density_to_display(U, value)
        mid = dens_mid
        if U["densityFactor"] < 0:
            d = div(1.0, d)
            mid = spv_mid
        p.col(10, start + nt(rs(div(c("0.5"), d), 3)) + " " + mid + nt(rs(d, 4)) + " " + ")")
        p.col(67, "(" + U["densityUnit"] + ")")
        p.end()
    if ft in (2, 5):
        dens_line("CorrDensBase = ", r["baseDensity"], " * (DensBase - ", " * (1/SpVBase - ")
    else:
        text_line(p, "CorrDensBase = 0")
    dens_line("CorrDensWork = ", r["inletDensity"], " * (DensWork - ", " * (1/SpVWork - ")
    p.formfeed()


def data_sheet(text, name, date):
    """Returns (sheet text, messages) or (None, messages) when the pass stops."""
    rec = T.read_case(text)
    U = {k: rec[k] for k in T.UNIT_NAMES + T.UNIT_FACTORS}
    rec["U"] = U
    rec["caseFileName"] = name
    msgs = []
    solver = E.Solver(msgs)
    try:
        main_calculation(rec, msgs, solver)
    except Stop:
        return None, msgs
    p = Printer()
    page1(p, rec, date)
    page2(p, rec, date, msgs, solver)
    return "".join(l + "\r\n" for l in p.lines), msgs
