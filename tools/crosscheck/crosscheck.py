#!/usr/bin/env python3
"""Generate random valid cases, print each with the real program in batch
mode and compare every line of the data sheet (and the messages) with the
reference computed here.

    python3 tools/crosscheck/crosscheck.py [--n 2000] [--seed 1] [--bin build/ventaro]
"""
import argparse
import math
import os
import random
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from f32 import f  # noqa: E402
import text_ref as T  # noqa: E402
import sheet_ref  # noqa: E402
import engine_ref as E  # noqa: E402

FLOW = [("kg/s", "1"), ("kg/min", "0.0166667"), ("kg/h", "2.77778E-4"), ("t/h", "2.77778E-1"),
        ("lbs/hr", "1.26E-4"), ("tons/hr", "0.2519958"), ("m3/s", "-1"), ("m3/min", "-0.0166667"),
        ("m3/h", "-2.77778E-4"), ("l/min", "-1.66667E-5"), ("USGPM", "-6.309E-5"),
        ("CFM", "-4.7195E-4"), ("CFH", "-7.865833E-6")]
PRESS = [("Pa", "1"), ("kPa", "1E+3"), ("MPa", "1E+6"), ("bar", "1E+5"), ("kgf/cm2", "9.80665E+4"),
         ("m wg", "9.80665E+3"), ("mm wg", "9.80665"), ("psi", "6.894757E+3"), ("in wg", "2.4884E+2")]
LENGTH = [("m", "1"), ("mm", "1E-3"), ("in", "0.0254"), ("ft", "0.3048")]
VELO = [("m/s", "1"), ("ft/s", "0.3048")]
DENS = [("kg/m3", "1"), ("kg/dm3", "1000"), ("lb/ft3", "16.01846"), ("sp.gr.w", "999"),
        ("sp.gr.a", "1.2928"), ("m3/kg", "-1"), ("ft3/lb", "-16.01846")]
VISC = [("Pa.s", "1"), ("cP", "1E-3"), ("m2/s", "-1"), ("cSt", "-1E-6")]
TEMP = ["deg C", "deg F", "K", "deg R"]
FLUIDS = {1: "Water", 2: "Liquid", 3: "Steam", 4: "Air", 5: "Gas"}
DEVNAMES = {1: "Flange taps", 2: "Corner taps", 3: "Radius taps", 4: "ISA nozzle", 5: "L.R. nozzle",
            6: "Venturi nozzle", 7: "Venturi A", 8: "Venturi B", 9: "Venturi C"}
MATERIALS = ["Carbon Steel", "CrMo Steel", "304 SS", "316 SS", "Hastelloy C", "Titanium", "Tantalum",
             "Own input"]


def logu(rng, lo, hi):
    return math.exp(rng.uniform(math.log(lo), math.log(hi)))


def sig(v, n=5):
    """Round to n significant digits, as a user would type."""
    if v == 0:
        return 0.0
    return float("%.*g" % (n, v))


def random_case(rng):
    r = {}
    ft = rng.randint(1, 5)
    fl = rng.choice(FLOW if ft != 3 or rng.random() < 0.02 else FLOW[:6])
    pr, dpu = rng.choice(PRESS), rng.choice(PRESS)
    ln, ve, de, vi = rng.choice(LENGTH), rng.choice(VELO), rng.choice(DENS), rng.choice(VISC)
    r.update(name="U%d" % rng.randint(0, 999), flowUnit=fl[0], pressureUnit=pr[0], diffPressureUnit=dpu[0],
             lengthUnit=ln[0], velocityUnit=ve[0], densityUnit=de[0], viscosityUnit=vi[0],
             temperatureUnit=rng.choice(TEMP))
    r.update(flowFactor=f(float(fl[1])), pressureFactor=f(float(pr[1])), diffPressureFactor=f(float(dpu[1])),
             lengthFactor=f(float(ln[1])), velocityFactor=f(float(ve[1])), densityFactor=f(float(de[1])),
             viscosityFactor=f(float(vi[1])))
    r.update(caseHeader=rng.choice(["Header, with comma", "Plant 7", ""]), calculationDate="01-02-1991",
             operatorId="AB", caseTag="FT-%d" % rng.randint(1, 999), revisionCode=rng.choice(["A", "", "0"]),
             fluidDescription=rng.choice(["Fluid", "Process gas", ""]))
    r["fluidType"] = ft
    r["fluidTypeName"] = FLUIDS[ft]
    z = dict(isentropicExponent=0.0, basePressure=0.0, baseTemperature=0.0, baseDensity=0.0,
             densityPressureCoefficient=0.0, densityTemperatureCoefficient=0.0, inletCompressibility=0.0,
             baseCompressibility=0.0, molecularMass=0.0, airHumidity=0.0, dewpointTemperature=0.0,
             vapourPressure=0.0, inletPressureSdev=0.0, inletTemperatureSdev=0.0, baseDensitySdev=0.0)
    r.update(z)
    if ft in (1, 2):
        p = sig(logu(rng, 1.2e5, 2e7))
        t = sig(rng.uniform(1, 300 if ft == 1 else 250), 4)
        rho = sig(rng.uniform(700, 1000) if ft == 1 else logu(rng, 500, 1600))
        mu = sig(logu(rng, 1e-4, 1.8e-3) if ft == 1 else logu(rng, 2e-4, 2.0))
        r.update(inletPressure=p, inletTemperature=t, inletDensity=rho, inletViscosity=mu,
                 basePressure=101325.0, baseTemperature=rng.choice([0.0, 15.0, 20.0]),
                 baseDensity=sig(rho * rng.uniform(1.0, 1.05)),
                 densityPressureCoefficient=sig(logu(rng, 1e-10, 1e-9), 3),
                 densityTemperatureCoefficient=sig(-logu(rng, 1e-5, 1e-3), 3))
        if rng.random() < 0.3:
            r["isentropicExponent"] = sig(rng.uniform(1.1, 1.4), 3)
    else:
        p = sig(logu(rng, 1.2e5, 2e7))
        if ft == 3:
            t = sig(rng.uniform(100, 600), 4)
            rho = sig(logu(rng, 0.5, 100))
            mu = sig(rng.uniform(1e-5, 3e-5), 3)
            kap = sig(rng.uniform(1.1, 1.35), 3)
        elif ft == 4:
            t = sig(rng.uniform(-20, 200), 4)
            rho = sig(logu(rng, 1.0, 60))
            mu = sig(rng.uniform(1.5e-5, 2.5e-5), 3)
            kap = 1.4
        else:
            t = sig(rng.uniform(-30, 300), 4)
            rho = sig(logu(rng, 0.5, 200))
            mu = sig(rng.uniform(8e-6, 3e-5), 3)
            kap = sig(rng.uniform(1.1, 1.67), 3)
        r.update(inletPressure=p, inletTemperature=t, inletDensity=rho, inletViscosity=mu, isentropicExponent=kap,
                 densityPressureCoefficient=sig(0.5 / p, 4), densityTemperatureCoefficient=sig(-0.5 / (t + 273.15), 4),
                 inletPressureSdev=sig(rng.uniform(0, 1), 2), inletTemperatureSdev=sig(rng.uniform(0, 2), 2))
        if ft in (4, 5):
            r.update(basePressure=rng.choice([101325.0, 100000.0]), baseTemperature=rng.choice([0.0, 15.0, 20.0]),
                     baseDensity=sig(logu(rng, 0.6, 1.4), 4), inletCompressibility=sig(rng.uniform(0.8, 1.01), 4),
                     baseCompressibility=sig(rng.uniform(0.99, 1.0), 4),
                     molecularMass=sig(rng.uniform(2, 60), 4))
        if ft == 4:
            r.update(airHumidity=sig(rng.uniform(0, 0.03), 3), dewpointTemperature=sig(rng.uniform(-10, 30), 3),
                     vapourPressure=sig(rng.uniform(0, 4000), 4), molecularMass=28.96)
        if ft == 5:
            r["baseDensitySdev"] = sig(rng.uniform(0, 1), 2)
    if ft == 2:
        r["baseDensitySdev"] = sig(rng.uniform(0, 1), 2)
    for k in ("inletPressure", "inletTemperature", "inletDensity", "inletViscosity", "isentropicExponent"):
        r[k] = f(r[k])
    # pipe
    dev = rng.randint(1, 9)
    lim = E.load_device_limits(dev)
    if rng.random() < 0.25:
        d20 = sig(rng.choice([lim["minPipeDiameter"], lim["maxPipeDiameter"]]) * rng.uniform(0.97, 1.03), 4)
    else:
        d20 = sig(logu(rng, max(0.02, lim["minPipeDiameter"] * 0.8), lim["maxPipeDiameter"] * 1.1), 4)
    pfac = f(1 + sig(rng.uniform(-0.0005, 0.006), 3))
    pm = rng.randint(1, 8)
    ptype = rng.randint(1, 3)
    r.update(pipeMaterialName=MATERIALS[pm - 1] if pm < 8 else "Monel", pipeMaterial=pm, pipeType=ptype,
             pipeTypeName=["General pipe", "ASA standard", "DIN standard"][ptype - 1],
             pipeScheduleName=["", "Sch 40", "ND 25"][ptype - 1], pipeSizeName=["", " 4 IN", "NW 100"][ptype - 1],
             pipeSizeIndex=0 if ptype == 1 else 3, pipeScheduleIndex=0 if ptype == 1 else 1,
             pipeExpansionFactor=pfac, pipeTemperatureLimit=rng.choice([500.0, 100.0, 380.0]),
             pipeDiameter20=f(d20), pipeDiameter=f(f(d20) * pfac),
             pipeRoughness=f(sig(logu(rng, 1e-6, 2e-4) if rng.random() < 0.8 else logu(rng, 1e-5, 3e-3), 2)),
             pipeDiameterSdev=rng.choice([0.1, 0.2, 0.5, 0.0]))
    dm = rng.randint(1, 8)
    dfac = f(1 + sig(rng.uniform(-0.0005, 0.006), 3))
    r.update(deviceType=dev, deviceTypeName=DEVNAMES[dev], deviceMaterial=dm,
             deviceMaterialName=MATERIALS[dm - 1] if dm < 8 else "Inconel",
             boreSdev=rng.choice([0.05, 0.1, 0.07]), diffPressureSdev=rng.choice([0.1, 0.25, 0.5, 1.0]),
             deviceExpansionFactor=dfac, deviceTemperatureLimit=rng.choice([500.0, 100.0]))
    # calculation inputs
    u = rng.random()
    if u < 0.15:
        rr, ss = 0.0, 0.0
    elif u < 0.9:
        rr = f(sig(rng.uniform(0.3, 1.0), 4))
        ss = f(rr * rr)
    elif u < 0.97:
        rr = f(sig(rng.uniform(0.3, 1.0), 4))
        ss = f(sig(rng.uniform(0.09, 1.0), 4))
    else:  # ratios outside the range the screen keeps (only its edits clamp)
        rr = f(sig(rng.uniform(0.05, 1.5), 3))
        ss = f(sig(rng.uniform(0.01, 0.2), 3))
    maxdp = r["inletPressure"] if ft < 3 else f(0.25 * r["inletPressure"])
    u = rng.random()
    if u < 0.15:
        fsdp = 0.0
    elif u < 0.2:
        fsdp = maxdp
    else:
        fsdp = sig(maxdp * logu(rng, 1e-4, 1.0), 4)
    u = rng.random()
    if u < 0.1:
        beta = 0.0
    elif u < 0.2:
        beta = sig(rng.choice([lim["minBeta"], lim["maxBeta"]]) * rng.uniform(0.9, 1.1), 3)
    else:
        beta = sig(rng.uniform(lim["minBeta"], lim["maxBeta"]), 4)
    r.update(calcFlowRatio=rr, calcDiffPressureRatio=ss, fullScaleFlow=f(sig(logu(rng, 0.01, 1000), 4)),
             fullScaleDiffPressure=f(fsdp), workingBeta=f(beta))
    if rng.random() < 0.3:
        edge(rng, r, lim)
    if WILD:
        wild(rng, r)
    return r


WILD = False


def wild(rng, r):
    """Values far outside the usual ranges, still a computable state."""
    ft = r["fluidType"]
    if rng.random() < 0.5:
        r["inletViscosity"] = f(sig(logu(rng, 1e-7, 100), 4))
    if rng.random() < 0.5:
        r["inletDensity"] = f(sig(logu(rng, 0.01, 20000), 4))
    if rng.random() < 0.3:
        d = f(sig(logu(rng, 0.005, 5), 4))
        r["pipeDiameter20"] = d
        r["pipeDiameter"] = f(d * r["pipeExpansionFactor"])
    if rng.random() < 0.3 and ft > 2:
        r["isentropicExponent"] = f(sig(rng.uniform(1.01, 2.0), 3))
    if rng.random() < 0.3:
        p = f(sig(logu(rng, 2e3, 1e9), 4))
        r["inletPressure"] = p
        maxdp = p if ft < 3 else f(0.25 * p)
        r["fullScaleDiffPressure"] = f(sig(maxdp * logu(rng, 1e-6, 1.0), 4))
        if r["fullScaleDiffPressure"] > maxdp:
            r["fullScaleDiffPressure"] = maxdp
    for k in ("pipeDiameterSdev", "boreSdev", "diffPressureSdev", "inletPressureSdev", "baseDensitySdev"):
        if rng.random() < 0.2:
            r[k] = f(sig(logu(rng, 0.01, 20), 3))


THRESHOLDS = {1: [0.32, 0.34, 0.36, 0.6], 2: [0.45, 0.77, 0.8, 0.7, 0.6, 0.5, 0.4, 0.38, 0.36, 0.34, 0.32],
              3: [0.32, 0.34, 0.36, 0.6], 4: [0.44, 0.77, 0.7, 0.6, 0.5, 0.48, 0.46, 0.42, 0.4, 0.38, 0.36],
              5: [0.6, 0.75], 6: [0.775, 0.7, 0.6, 0.5, 0.48, 0.46, 0.44, 0.42, 0.4, 0.38, 0.36],
              7: [0.6, 0.75], 8: [0.6, 0.75], 9: [0.6, 0.7]}


def edge(rng, r, lim):
    """Push one or more inputs onto a boundary the rules single out."""
    dev = r["deviceType"]
    for _ in range(rng.randint(1, 3)):
        k = rng.randint(0, 10)
        if k == 0:  # beta exactly on a threshold of the step tables or the limits
            r["workingBeta"] = f(rng.choice(THRESHOLDS[dev] + [lim["minBeta"], lim["maxBeta"]]))
        elif k == 1 and dev == 1:  # the flange-tap switch of T1
            r["pipeDiameter"] = f(rng.choice([0.05862, 0.0586199, 0.0586201]))
            r["pipeDiameter20"] = r["pipeDiameter"]
        elif k == 2:  # a unit of the user's own making
            which = rng.choice(["flow", "pressure", "diffPressure", "length", "velocity", "density", "viscosity"])
            r[which + "Unit"] = rng.choice(["x", "my/unit", "kg per hour", "lbmol/day"])
            fac = logu(rng, 1e-6, 1e6)
            if which in ("flow", "density", "viscosity") and rng.random() < 0.4 and r["fluidType"] != 3:
                fac = -fac
            r[which + "Factor"] = f(sig(fac, 6))
        elif k == 3:  # long texts move later items to the next line
            for key in ("caseHeader", "fluidDescription", "pipeTypeName", "pipeMaterialName", "deviceMaterialName",
                        "fluidTypeName", "pipeSizeName"):
                if rng.random() < 0.4:
                    r[key] = "T" * rng.randint(20, 45)
        elif k == 4:  # exact half-way values for five-digit rounding
            r["baseTemperature"] = 12.3125
            r["pipeDiameter20"] = f(0.140625)
            r["pipeDiameter"] = f(r["pipeDiameter20"] * r["pipeExpansionFactor"])
            r["dewpointTemperature"] = 1.03125 if r["fluidType"] == 4 else r["dewpointTemperature"]
        elif k == 5:  # very small differential pressure: Reynolds floor, large sDp
            maxdp = r["inletPressure"] if r["fluidType"] < 3 else f(0.25 * r["inletPressure"])
            r["fullScaleDiffPressure"] = f(sig(maxdp * logu(rng, 1e-7, 1e-4), 4))
        elif k == 6:  # viscous liquid: ReD below 10000
            if r["fluidType"] == 2:
                r["inletViscosity"] = f(sig(logu(rng, 0.5, 20), 3))
        elif k == 7:  # no roughness, or a rough pipe
            r["pipeRoughness"] = rng.choice([0.0, f(0.005), f(sig(r["pipeDiameter20"] * 0.0004, 3))])
        elif k == 8:  # zero standard deviations
            for key in ("pipeDiameterSdev", "boreSdev", "diffPressureSdev", "inletPressureSdev",
                        "inletTemperatureSdev", "baseDensitySdev"):
                r[key] = 0.0
        elif k == 10:  # working temperature exactly at a material limit (the tests are strict)
            r["inletTemperature"] = rng.choice([r["pipeTemperatureLimit"], r["deviceTemperatureLimit"]])
        elif k == 9:  # full-scale dp exactly at its maximum
            r["fullScaleDiffPressure"] = r["inletPressure"] if r["fluidType"] < 3 else f(0.25 * r["inletPressure"])


def varied_text(rec, rng):
    """The same case in another legal spelling: numbers with sign, leading
    zero or exponent, blanks before items, unquoted texts, line breaks moved."""
    items = []
    for row in T.LAYOUT:
        for name, kind in row:
            v = rec[name]
            if kind == "t":
                plain = v and "," not in v and '"' not in v and v == v.strip()
                items.append(v if plain and rng.random() < 0.4 else '"' + v + '"')
            elif kind == "i":
                items.append(" " * rng.randint(0, 2) + str(int(v)))
            else:
                txt = T.file_real(v)
                u = rng.random()
                if u < 0.2 and txt.startswith("."):
                    txt = "0" + txt
                elif u < 0.35 and not txt.startswith("-"):
                    txt = "+" + txt
                elif u < 0.5 and v != 0:
                    for n in range(1, 10):
                        e = "%.*E" % (n - 1, v)
                        if f(float(e)) == v:
                            txt = e
                            break
                items.append(" " * rng.randint(0, 2) + txt)
    out = items[0]
    for it in items[1:]:
        out += ("\r\n" if rng.random() < 0.15 else ",") + it
    return out + "\r\n"


def run_one(binary, workdir, idx, text):
    name = "C%05d" % idx
    d = os.path.join(workdir, name)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name + ".CAS"), "w", newline="") as fh:
        fh.write(text)
    p = subprocess.run([binary, "--print", name + ".CAS"], cwd=d, capture_output=True, timeout=60)
    return name, p.returncode, p.stdout.decode("latin-1"), p.stderr.decode("latin-1")


def reference(text, name, date):
    outs = []
    for pert in (0.0, 4e-7, -4e-7):
        T.PERTURB = pert
        outs.append(sheet_ref.data_sheet(text, name, date))
    T.PERTURB = 0.0
    return outs


def aligned_reference(text, name, date):
    keep = E.ALIGN
    E.ALIGN = True
    try:
        return sheet_ref.data_sheet(text, name, date)[0]
    finally:
        E.ALIGN = keep


def _numbers(line):
    toks = line.split()
    out = []
    for t in toks:
        try:
            out.append(float(t))
        except ValueError:
            out.append(t)
    return out


def last_digit_apart(a, b):
    """Same texts, and every number apart by at most one unit in its last printed digit."""
    ta, tb = _numbers(a), _numbers(b)
    if len(ta) != len(tb):
        return False
    for x, y, sx in zip(ta, tb, a.split()):
        if isinstance(x, str) or isinstance(y, str):
            if x != y:
                return False
            continue
        if x == y:
            continue
        mant = sx.split("E")[0].lstrip("-+")
        exp = int(sx.split("E")[1]) if "E" in sx else 0
        decimals = len(mant.split(".")[1]) if "." in mant else 0
        unit = 10.0 ** (exp - decimals)
        if abs(x - y) > unit * 1.000001:
            return False
    return True


TIES = []


def compare(prog_out, prog_err, refs, aligned=None):
    """Returns (exact, tolerated, problems)."""
    sheet, msgs = refs[0]
    problems = []
    err_lines = [l for l in prog_err.splitlines() if l.strip()]
    if sheet is None and err_lines[-1:] and err_lines[-1].endswith("the case cannot be computed, nothing printed"):
        err_lines = err_lines[:-1]
    if err_lines != msgs:
        problems.append("messages: program %r reference %r" % (err_lines, msgs))
    if sheet is None:
        if prog_out:
            problems.append("program printed a sheet where the reference stops")
        return False, False, problems
    pl = prog_out.split("\r\n")
    alts = [s.split("\r\n") if s else [] for s, _ in refs]
    rl = alts[0]
    if len(pl) != len(rl):
        problems.append("line count program %d reference %d" % (len(pl), len(rl)))
    tolerated = False
    al = None
    for i in range(min(len(pl), len(rl))):
        if pl[i] == rl[i]:
            continue
        if pl[i].startswith("         Program VENTARO   ") and rl[i][:27] == pl[i][:27]:
            continue
        if any(i < len(a) and a[i] == pl[i] for a in alts[1:]):
            tolerated = True
            TIES.append("%r\n      %r" % (pl[i], rl[i]))
            continue
        # A last-digit difference that vanishes when the open orders are
        # evaluated as the program does is 32-bit rounding, not a fault.
        if al is None and aligned is not None:
            al = (aligned() or "").split("\r\n")
        if al and i < len(al) and al[i] == pl[i] and last_digit_apart(pl[i], rl[i]):
            tolerated = True
            TIES.append("%r\n      %r (amplified)" % (pl[i], rl[i]))
            continue
        problems.append("line %d\n  prog: %r\n  ref:  %r" % (i + 1, pl[i], rl[i]))
    return not problems and not tolerated, tolerated and not problems, problems


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--n", type=int, default=2000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--bin", default="build/ventaro")
    ap.add_argument("--jobs", type=int, default=8)
    ap.add_argument("--keep", default=None, help="directory to keep the cases in")
    ap.add_argument("--show", type=int, default=20, help="failing cases to print")
    ap.add_argument("--ties", action="store_true", help="list the tolerated last-digit ties")
    ap.add_argument("--align", action="store_true",
                    help="evaluate open orders and precisions as the program does")
    ap.add_argument("--syntax", action="store_true",
                    help="write the cases in varied legal spellings (signs, exponents, line breaks)")
    ap.add_argument("--wild", action="store_true", help="values far outside the usual ranges")
    args = ap.parse_args()
    E.ALIGN = args.align
    global WILD
    WILD = args.wild
    binary = os.path.abspath(args.bin)
    rng = random.Random(args.seed)
    recs = [random_case(rng) for _ in range(args.n)]
    cases = [T.write_case(r) for r in recs]
    if args.syntax:
        cases = [varied_text(r, rng) for r in recs]
    workdir = args.keep or tempfile.mkdtemp(prefix="crosscheck")
    date = time.strftime("%m-%d-%Y")
    phrases = ["Minimum bore = ", "Max Reynolds' number = ", "Maximum roughness = ", "ReD low",
               "Too high Beta corrected", "Too low Beta corrected", "Used lowest permitted ReD",
               "Minimum permitted Re used", "DiffFS wrong", "Used min. Reynolds'", "Maximum Reynolds' number",
               "Maximum relative roughness", "Minimum permitted bore", "Minimum permitted pipe diam",
               "Maximum permitted pipe diam", "Maximum permitted pipe temp", "Maximum device temp",
               "ISO 5167 does not support", "CorrT is individual", "1/SpVBase", "1/SpVWork", "CorrP = 0",
               "CorrDensBase = 0", " + ", "Epsilon", "For venturis", "E+", "E-"]
    seen = dict.fromkeys(phrases, 0)
    exact = tol = bad = 0
    shown = 0
    kinds = {}
    with ThreadPoolExecutor(args.jobs) as ex:
        results = list(ex.map(lambda a: run_one(binary, workdir, *a), enumerate(cases)))
    for (name, rc, out, err), text in zip(results, cases):
        for ph in phrases:
            if ph in out or ph in err:
                seen[ph] += 1
        refs = reference(text, name, date)
        ok, tl, problems = compare(out, err, refs, lambda: aligned_reference(text, name, date))
        if rc != 0 and refs[0][0] is not None:
            problems.insert(0, "exit status %d" % rc)
        if problems:
            bad += 1
            for pr in problems:
                key = pr.split("\n")[0].split(":")[0] if pr.startswith("messages") else \
                    (pr.split("\n")[2][9:40].strip() if pr.startswith("line ") and "\n" in pr else pr[:30])
                kinds[key] = kinds.get(key, 0) + 1
            if shown < args.show:
                shown += 1
                print("==== %s (%s)" % (name, os.path.join(workdir, name)))
                for pr in problems[:8]:
                    print(pr)
        elif tl:
            tol += 1
        else:
            exact += 1
    if args.ties:
        print("last-digit ties (program / reference):")
        for t in TIES:
            print("  " + t)
    print("cases showing:", ", ".join("%r %d" % kv for kv in seen.items()))
    print("\ncases %d: exact %d, last-digit ties %d, different %d" % (len(cases), exact, tol, bad))
    for k, v in sorted(kinds.items(), key=lambda kv: -kv[1]):
        print("  %5d  %s" % (v, k))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
