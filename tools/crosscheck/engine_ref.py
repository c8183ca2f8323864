"""Reference of the flow measurement engine: device limits, discharge
coefficient and expansion factor, flow solver, loss and uncertainties."""
import math

from f32 import f, c, mul, div, add, sub, sqrt as fsqrt

# minBore, minPipeDiameter, maxPipeDiameter, minBeta, maxBeta, maxReynolds, description
LIMITS = {
    1: ("0.0125", "0.05", "0.76", "0.2", "0.75", "1E8", "Orifice plate with flange taps"),
    2: ("0.0125", "0.05", "1", "0.23", "0.8", "1E8", "Orifice plate with corner taps"),
    3: ("0.0125", "0.05", "0.76", "0.2", "0.75", "1E8", "Orifice plate with radius taps"),
    4: ("0", "0.05", "0.5", "0.3", "0.8", "1E7", "Flow nozzle ISA 1932 (DIN)"),
    5: ("0", "0.05", "0.63", "0.2", "0.8", "2E6", "Long radius flow nozzle"),
    6: ("0.05", "0.065", "0.5", "0.316", "0.775", "2E6", "Venturi flow nozzle (DIN)"),
    7: ("0", "0.1", "0.8", "0.3", "0.75", "2E6", "Venturi tube with rough-cast convergent"),
    8: ("0", "0.05", "0.25", "0.4", "0.75", "1E6", "Venturi tube with machined convergent"),
    9: ("0", "0.2", "1.2", "0.4", "0.7", "2E6", "Venturi tube with rough-welded convergent"),
}

LIMIT_FIELDS = ("minBore", "minPipeDiameter", "maxPipeDiameter", "minBeta", "maxBeta", "maxReynolds")


def load_device_limits(device):
    row = LIMITS.get(device)
    if row is None:
        d = {k: 0.0 for k in LIMIT_FIELDS}
        d["deviceDescription"] = ""
        return d
    d = {k: c(v) for k, v in zip(LIMIT_FIELDS, row[:6])}
    d["deviceDescription"] = row[6]
    return d


def minimum_reynolds(beta, d, device):
    beta = f(beta)
    d = f(d)
    if device in (1, 3):
        return mul(mul(mul(c("1260000"), beta), beta), d)
    if device == 2:
        if beta > c("0.77"):
            return 20000.0
        if beta > c("0.45"):
            return 10000.0
        return 5000.0
    if device == 4:
        return 70000.0 if beta < c("0.44") else 20000.0
    if device == 5:
        return 10000.0
    if device == 6:
        return 150000.0
    if device in (7, 8, 9):
        return 200000.0
    return 0.0


_ORIFICE_RR = [("0.36", "0.001"), ("0.34", "0.00129"), ("0.32", "0.00181")]
_CORNER_RR = [("0.7", "0.0004"), ("0.6", "0.00042"), ("0.5", "0.00049"), ("0.45", "0.00056"),
              ("0.4", "0.00071"), ("0.38", "0.00083"), ("0.36", "0.001"), ("0.34", "0.00129"),
              ("0.32", "0.00181")]
_NOZZLE_RR = [("0.7", "0.0004"), ("0.6", "0.00045"), ("0.5", "0.00056"), ("0.48", "0.00061"),
              ("0.46", "0.00067"), ("0.44", "0.00075"), ("0.42", "0.00087"), ("0.4", "0.00106"),
              ("0.38", "0.00135"), ("0.36", "0.00186")]


def _steps(beta, rows):
    for th, lim in rows:
        if beta >= c(th):
            return c(lim)
    return c("0.0025")


def max_relative_roughness(beta, device):
    beta = f(beta)
    if device in (1, 3):
        return _steps(beta, _ORIFICE_RR)
    if device == 2:
        if beta == c("0.8"):
            return c("0.00039")
        return _steps(beta, _CORNER_RR)
    if device in (4, 6):
        first = c("0.77") if device == 4 else c("0.775")
        if beta >= first:
            return c("0.00039")
        return _steps(beta, _NOZZLE_RR)
    if device == 5:
        return c("0.0001")
    if device in (7, 8, 9):
        return 1.0
    return 0.0


def stolz(beta, red, t1, t2):
    b4 = beta ** 4
    return (c("0.5959") + c("0.0312") * beta ** c("2.1") - c("0.184") * beta ** 8
            + c("91.71") * beta ** c("2.5") / red ** c("0.75")
            + t1 * b4 / (1 - b4) - t2 * beta ** 3)


def discharge_and_expansion(fluid, p1, dp, beta, d, red, kappa, device):
    if device == 1:
        t1 = c("0.039") if d < c("0.05862") else c("0.002286") / d
        cc = stolz(beta, red, t1, c("0.00085598") / d)
    elif device == 2:
        cc = stolz(beta, red, 0.0, 0.0)
    elif device == 3:
        cc = stolz(beta, red, c("0.039"), c("0.015839"))
    elif device == 4:
        cc = (c("0.99") - c("0.2262") * beta ** c("4.1")
              + (1708 - 8936 * beta + 19779 * beta ** c("4.7")) / red ** c("1.15"))
    elif device == 5:
        cc = c("0.9965") - c("6.53") * math.sqrt(beta / red)
    elif device == 6:
        cc = c("0.9858") - c("0.196") * beta ** c("4.5")
    elif device == 7:
        cc = c("0.984")
    elif device == 8:
        cc = c("0.995")
    else:
        cc = c("0.985")
    if fluid in (1, 2):
        eps = 1.0
    elif device < 4:
        eps = 1 - (c("0.41") + c("0.35") * beta ** 4) * dp / (p1 * kappa)
    elif dp > 0:
        tau = (p1 - dp) / p1
        a = kappa * tau ** (2 / kappa) / (kappa - 1)
        b = (1 - beta ** 4) / (1 - beta ** 4 * tau ** (2 / kappa))
        k = (1 - tau ** ((kappa - 1) / kappa)) / (1 - tau)
        eps = math.sqrt(a * b * k)
    else:
        eps = 1.0
    return cc, eps


# Orders and precisions the text leaves open.  False: the literal reading
# (a constant of up to 7 digits is 32-bit, left-to-right evaluation, every
# 32-bit step rounded); True: the choices the program made.  Both only move
# the last bits, so the comparison tolerates ties either way.
ALIGN = False

FOUR_OVER_PI = c("1.27324")  # derived values of the main calculation
PI = 3.1415926535
PI4_SQRT2 = 1.110720734


class Solver:
    """SolveFlow; keeps its working C and epsilon between calls."""

    def __init__(self, messages):
        self.c = 0.0
        self.eps = 0.0
        self.messages = messages

    def solve(self, op, fluid, flow, dp, beta, d, rho, mu, p1, kappa, device):
        """Returns dict of the 32-bit outputs."""
        out = {}
        qf, dpf, bf = flow, dp, beta
        q, x, b = float(flow), float(dp), float(beta)
        four_pi = 1.27324 if ALIGN else FOUR_OVER_PI
        red = q / (d * mu) * four_pi
        out["reynolds"] = f(red)
        out["reynoldsForC"] = f(red)
        remin = minimum_reynolds(bf, d, device)
        if remin > red:
            red = remin
            out["reynoldsForC"] = remin
        k = 8 * (q / (PI * d * d)) ** 2 / rho
        if op == "Flow":
            if x == 0:
                q = 0.0
                self.messages.append("Values may be inconsistent")
            else:
                k = d * d * math.sqrt(b ** 4 / (1 - b ** 4)) * math.sqrt(x * rho) * PI4_SQRT2
                for _ in range(100000):
                    old = q
                    red = q / (d * mu) * four_pi
                    out["reynolds"] = f(red)
                    out["reynoldsForC"] = f(red)
                    remin = minimum_reynolds(b, d, device)
                    if remin > red:
                        red = remin
                        out["reynoldsForC"] = remin
                    self.c, self.eps = discharge_and_expansion(fluid, p1, x, b, d, red, kappa, device)
                    q = self.c * self.eps * k
                    if abs(q - old) / q <= 1e-10:
                        break
        elif op == "Beta":
            if q == 0 or x == 0:
                q = 0.0
                x = 0.0
                self.messages.append("Values may be inconsistent")
            else:
                k = x / k
                for _ in range(100000):
                    old = b
                    self.c, self.eps = discharge_and_expansion(fluid, p1, x, b, d, red, kappa, device)
                    b = (k * (self.c * self.eps) ** 2 + 1) ** -0.25
                    if abs(old - b) / b <= 1e-10:
                        break
        elif op == "Diff":
            if q == 0:
                x = 0.0
                self.messages.append("Values may be inconsistent")
            else:
                k = (1 - b ** 4) / b ** 4 * k
                for _ in range(100000):
                    old = x
                    self.c, self.eps = discharge_and_expansion(fluid, p1, x, b, d, red, kappa, device)
                    x = k / (self.c * self.eps) ** 2
                    if abs(old - x) / x <= 1e-10:
                        break
        else:
            self.messages.append("Wrong operation")
        out["flow"] = f(q)
        out["diffPressure"] = f(x)
        out["beta"] = f(b)
        c32 = f(self.c)
        out["dischargeCoefficient"] = c32
        b32 = out["beta"]
        if ALIGN:
            out["flowCoefficient"] = div(c32, fsqrt(sub(1.0, pow4(b32))))
        else:
            out["flowCoefficient"] = f(c32 / math.sqrt(1 - b32 ** 4))
        out["expansionFactor"] = f(self.eps)
        return out


def pow4(b):
    if ALIGN:
        return mul(mul(mul(b, b), b), b)
    b2 = mul(b, b)
    return mul(b2, b2)


def pressure_loss(device, fc, beta, dp, rho, v):
    if device < 6:
        x = mul(fc, mul(beta, beta))
        loss = mul(div(sub(1.0, x), add(1.0, x)), dp)
    else:
        loss = mul(c("0.2"), dp)
    denom = mul(rho, mul(v, v))
    coeff = div(mul(2.0, loss), denom) if denom != 0 else 0.0
    return loss, coeff


def coefficient_uncertainties(beta, p1, dp, red, device):
    ratio = div(dp, p1)
    if device in (1, 2, 3):
        sc = c("0.6")
        if beta > c("0.6"):
            sc = beta
        if red < 10000:
            sc = add(beta, c("0.6"))
        se = mul(4.0, ratio)
        if beta > c("0.75"):
            se = mul(se, 2.0)
        return sc, se
    if device == 4:
        sc = c("0.8")
        if beta > c("0.6"):
            sc = sub(mul(2.0, beta), c("0.4"))
        return sc, mul(2.0, ratio)
    if device == 5:
        return 2.0, mul(2.0, ratio)
    b8 = mul(pow4(beta), pow4(beta))
    if ALIGN:
        se = mul(mul(mul(400.0, pow4(beta)), pow4(beta)), ratio)
    else:
        se = div(mul(mul(400.0, b8), dp), p1)
    if device == 6:
        return add(c("1.2"), mul(c("1.5"), pow4(beta))), se
    return {7: c("0.7"), 8: c("1.0"), 9: c("1.5")}[device], se


def flow_uncertainty(sc, se, beta, spipe, sbore, sdp, srho):
    b4 = pow4(beta)
    one = sub(1.0, b4)
    t3 = mul(div(mul(2.0, b4), one), spipe)
    t4 = mul(div(2.0, one), sbore)
    t5 = div(sdp, 2.0)
    t6 = div(srho, 2.0)
    s = 0.0
    for t in (sc, se, t3, t4, t5, t6):
        s = s + t * t if ALIGN else add(s, mul(t, t))
    return fsqrt(s)
