"""Number text, RoundSignificant, unit conversions and case files."""
import math

from f32 import f, c, mul, div, add, sub


def number_text(v, file_form=False):
    """General decimal form: blank or minus, <= 7 significant digits,
    no zero before the point, exponent for exponents >= 7 or < -3."""
    v = f(v)
    if v == 0 or math.isnan(v) or math.isinf(v):
        body = "0" if v == 0 else repr(v)
        return body if file_form else " " + body
    sign = "-" if v < 0 else ("" if file_form else " ")
    mant, exp = ("%.6e" % abs(v)).split("e")
    exp = int(exp)
    digits = mant.replace(".", "").rstrip("0") or "0"
    if exp >= 7 or exp < -3:
        m = digits[0] + ("." + digits[1:] if len(digits) > 1 else "")
        e = "%02d" % abs(exp)
        return sign + m + "E" + ("+" if exp >= 0 else "-") + e
    if exp >= 0:
        ip = digits[:exp + 1].ljust(exp + 1, "0")
        fp = digits[exp + 1:]
        return sign + ip + ("." + fp if fp else "")
    return sign + "." + "0" * (-exp - 1) + digits


# Relative nudge applied before rounding; the comparison renders with small
# nudges both ways to tell a last-digit tie apart from a real difference.
PERTURB = 0.0


def round_significant(v, digits):
    if digits > 6:
        digits = 6
    v = f(v) * (1.0 + PERTURB)
    if not abs(v) > 1e-39:
        return 0.0
    k = (digits - 1) - math.floor(math.log(abs(v)) / math.log(10))
    p = 10.0 ** k
    n = round(v * p)
    return f(n / p)


# ---- unit conversions (32-bit) ----

def flow_to_display(units, q, base_density):
    fac = units["flowFactor"]
    k = fac if fac >= 0 else abs(mul(fac, base_density))
    return div(q, k) if k != 0 else 0.0


def scale_to_display(units, key, v):
    fac = units[key]
    return div(v, fac) if fac != 0 else 0.0


def density_to_display(units, rho):
    fac = units["densityFactor"]
    if fac > 0:
        return div(rho, fac)
    return div(abs(fac), rho) if rho != 0 else 0.0


def viscosity_to_display(units, mu, rho):
    fac = units["viscosityFactor"]
    k = fac if fac > 0 else mul(abs(fac), rho)
    return div(mu, k) if k != 0 else 0.0


def temperature_to_display(name, t, shown):
    if name == "deg C":
        return t
    if name == "deg F":
        return add(mul(t, c("1.8")), 32.0)
    if name == "K":
        return add(t, c("273.15"))
    if name == "deg R":
        return add(mul(t, c("1.8")), c("491.67"))
    return shown


# ---- case files ----

UNIT_NAMES = ["name", "flowUnit", "pressureUnit", "diffPressureUnit", "lengthUnit",
              "velocityUnit", "densityUnit", "viscosityUnit", "temperatureUnit"]
UNIT_FACTORS = ["flowFactor", "pressureFactor", "diffPressureFactor", "lengthFactor",
                "velocityFactor", "densityFactor", "viscosityFactor"]

# (field, kind) per line; kind t = text, i = integer, r = real
LAYOUT = [
    [("name", "t"), ("flowUnit", "t"), ("pressureUnit", "t"), ("diffPressureUnit", "t"), ("lengthUnit", "t")],
    [("velocityUnit", "t"), ("densityUnit", "t"), ("viscosityUnit", "t"), ("temperatureUnit", "t")],
    [("flowFactor", "r"), ("pressureFactor", "r"), ("diffPressureFactor", "r"), ("lengthFactor", "r")],
    [("velocityFactor", "r"), ("densityFactor", "r"), ("viscosityFactor", "r")],
    [("caseHeader", "t"), ("calculationDate", "t"), ("operatorId", "t"), ("caseTag", "t"),
     ("revisionCode", "t"), ("fluidDescription", "t")],
    [("fluidType", "i"), ("fluidTypeName", "t"), ("inletPressure", "r"), ("inletTemperature", "r"),
     ("inletDensity", "r"), ("inletViscosity", "r"), ("isentropicExponent", "r")],
    [("basePressure", "r"), ("baseTemperature", "r"), ("baseDensity", "r"),
     ("densityPressureCoefficient", "r"), ("densityTemperatureCoefficient", "r")],
    [("inletCompressibility", "r"), ("baseCompressibility", "r"), ("molecularMass", "r"),
     ("airHumidity", "r"), ("dewpointTemperature", "r"), ("vapourPressure", "r")],
    [("inletPressureSdev", "r"), ("inletTemperatureSdev", "r"), ("baseDensitySdev", "r")],
    [("pipeMaterialName", "t"), ("pipeTypeName", "t"), ("pipeScheduleName", "t"), ("pipeSizeName", "t")],
    [("pipeMaterial", "i"), ("pipeType", "i"), ("pipeSizeIndex", "i"), ("pipeScheduleIndex", "i"),
     ("pipeExpansionFactor", "r"), ("pipeTemperatureLimit", "r")],
    [("pipeDiameter20", "r"), ("pipeDiameter", "r"), ("pipeRoughness", "r"), ("pipeDiameterSdev", "r")],
    [("deviceType", "i"), ("deviceTypeName", "t"), ("deviceMaterial", "i"), ("deviceMaterialName", "t")],
    [("boreSdev", "r"), ("diffPressureSdev", "r"), ("deviceExpansionFactor", "r"), ("deviceTemperatureLimit", "r")],
    [("calcFlowRatio", "r"), ("calcDiffPressureRatio", "r"), ("fullScaleFlow", "r"),
     ("fullScaleDiffPressure", "r"), ("workingBeta", "r")],
]


def file_real(v):
    """Shortest text that reads back to the same 32-bit value."""
    v = f(v)
    if v == 0:
        return "0"
    for n in range(1, 10):
        s = "%.*g" % (n, v)
        if f(float(s)) == v:
            break
    if "e" in s:
        m, e = s.split("e")
        s = m + "E" + ("-" if e[0] == "-" else "+") + e.lstrip("+-").rjust(2, "0")
    if s.startswith("0."):
        s = s[1:]
    elif s.startswith("-0."):
        s = "-" + s[2:]
    return s


def write_case(rec):
    lines = []
    for row in LAYOUT:
        items = []
        for name, kind in row:
            v = rec[name]
            if kind == "t":
                items.append('"' + v + '"')
            elif kind == "i":
                items.append(str(int(v)))
            else:
                items.append(file_real(v))
        lines.append(",".join(items))
    return "\r\n".join(lines) + "\r\n"


def _items(text):
    i, n = 0, len(text)
    while i < n:
        while i < n and text[i] == " ":
            i += 1
        if i < n and text[i] == '"':
            j = text.index('"', i + 1)
            yield text[i + 1:j]
            i = j + 1
            while i < n and text[i] not in ",\r\n":
                i += 1
        else:
            j = i
            while j < n and text[j] not in ",\r\n":
                j += 1
            yield text[i:j].strip()
            i = j
        if i < n and text[i] == "\r" and i + 1 < n and text[i + 1] == "\n":
            i += 2
        elif i < n:
            i += 1


def read_case(text):
    it = _items(text)
    rec = {}
    for row in LAYOUT:
        for name, kind in row:
            v = next(it)
            if kind == "t":
                rec[name] = v
            elif kind == "i":
                rec[name] = int(v)
            else:
                rec[name] = f(float(v))
    return rec
