"""Robustness sweep: cases with absurd values (zero or negative densities and
diameters, unknown units, zero factors, missing fluid or device, steam with a
volume unit) must never crash the batch print or print NaN or infinity.

    python3 tools/crosscheck/hostile.py [build/ventaro]
"""
import sys, random, subprocess, os, tempfile
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import crosscheck as X, text_ref as T
from f32 import f
rng = random.Random(11)
bad = 0
binary = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else 'build/ventaro')
root = tempfile.mkdtemp(prefix='hostile')
for i in range(3000):
    r = X.random_case(rng)
    for _ in range(rng.randint(1, 3)):
        k = rng.randint(0, 9)
        if k == 0: r["temperatureUnit"] = rng.choice(["deg c", "C", "", "Kelvin"])
        elif k == 1: r[rng.choice(T.UNIT_FACTORS)] = 0.0
        elif k == 2: r["fluidType"] = rng.choice([0, 3, 6, -1]); r["baseDensity"] = 0.0
        elif k == 3: r["deviceType"] = rng.choice([0, 10, -2])
        elif k == 4: r[rng.choice(["inletDensity", "inletViscosity", "pipeDiameter", "pipeDiameter20", "deviceExpansionFactor", "inletPressure", "isentropicExponent"])] = rng.choice([0.0, -1.0, 1e38])
        elif k == 5: r[rng.choice(["fullScaleDiffPressure", "workingBeta", "calcFlowRatio", "calcDiffPressureRatio", "fullScaleFlow"])] = rng.choice([-1.0, 1e38, 1e-38, 0.999])
        elif k == 6: r["isentropicExponent"] = rng.choice([1.0, 0.5, 0.0])
        elif k == 7: r["flowFactor"] = f(-2.77778e-4); r["baseDensity"] = 0.0
        elif k == 8: r["densityFactor"] = f(-1.0); r["inletDensity"] = rng.choice([0.0, 1e-30])
        elif k == 9: r["inletTemperature"] = rng.choice([-273.15, -300.0, 1e30])
    name = "H%05d" % i
    d = os.path.join(root, name); os.makedirs(d, exist_ok=True)
    open(d + '/' + name + '.CAS', 'w', newline='').write(T.write_case(r))
    p = subprocess.run([binary, '--print', name + '.CAS'], cwd=d, capture_output=True, timeout=30)
    out = p.stdout.decode('latin-1')
    low = out.lower()
    if p.returncode not in (0, 1) or 'nan' in low or 'inf' in low:
        bad += 1
        if bad < 8: print(name, p.returncode, p.stderr.decode()[-200:], [l for l in out.split('\r\n') if 'nan' in l.lower() or 'inf' in l.lower()][:3])
print('hostile cases 3000, bad', bad, '(cases in %s)' % root)
sys.exit(1 if bad else 0)
