#pragma once
// Coefficients of the 1967 IFC Formulation for Industrial Use, as published, in 64 bits.
// Built in as constant data; the equations using them are in ifc67.cpp.

namespace ventaro::ifc67 {

// Subregion 1 (compressed water). Index n holds A_n; A0..A10 belong to the Gibbs function
// and do not enter the volume.
inline constexpr double kA[23] = {
    6.824687741E+03,  -5.422063673E+02, -2.096666205E+04, 3.941286787E+04,  -6.733277739E+04,
    9.902381028E+04,  -1.093911774E+05, 8.590841667E+04,  -4.511168742E+04, 1.418138926E+04,
    -2.017271113E+03, 7.982692717E+00,  -2.616571843E-02, 1.522411790E-03,  2.284279054E-02,
    2.421647003E+02,  1.269716088E-10,  2.074838328E-07,  2.174020350E-08,  1.105710498E-09,
    1.293441934E+01,  1.308119072E-05,  6.047626338E-14};

// a1..a12 at index 1..12 (index 0 unused).
inline constexpr double ka[13] = {
    0.0,             8.438375405E-01, 5.362162162E-04, 1.720000000E+00, 7.342278489E-02,
    4.975858870E-02, 6.537154300E-01, 1.150000000E-06, 1.510800000E-05, 1.418800000E-01,
    7.002753165E+00, 2.995284926E-04, 2.040000000E-01};

// Subregion 2 (superheated steam): one term B X^z of the group mu.
struct BTerm {
  double coefficient;
  int exponent;
};

// Gibbs-function constants, not used for the volume.
inline constexpr double kB0 = 1.683599274E+01;
inline constexpr double kB0n[5] = {2.856067796E+01, -5.438923329E+01, 4.330662834E-01,
                                   -6.547711697E-01, 8.565182058E-02};

inline constexpr BTerm kB1[] = {{6.670375918E-02, 13}, {1.388983801E+00, 3}};
inline constexpr BTerm kB2[] = {{8.390104328E-02, 18}, {2.614670893E-02, 2}, {-3.373439453E-02, 1}};
inline constexpr BTerm kB3[] = {{4.520918904E-01, 18}, {1.069036614E-01, 10}};
inline constexpr BTerm kB4[] = {{-5.975336707E-01, 25}, {-8.847535804E-02, 14}};
inline constexpr BTerm kB5[] = {{5.958051609E-01, 32}, {-5.159303373E-01, 28}, {2.075021122E-01, 24}};
inline constexpr BTerm kB6[] = {{1.190610271E-01, 12}, {-9.867174132E-02, 11}};
inline constexpr BTerm kB7[] = {{1.683998803E-01, 24}, {-5.809438001E-02, 18}};
inline constexpr BTerm kB8[] = {{6.552390126E-03, 24}, {5.710218649E-04, 14}};

// Denominator constants of the groups 6, 7 and 8 with their exponents of X.
inline constexpr BTerm kb6[] = {{4.006073948E-01, 14}};
inline constexpr BTerm kb7[] = {{8.636081627E-02, 19}};
inline constexpr BTerm kb8[] = {{-8.532322921E-01, 54}, {3.460208861E-01, 27}};

// Boundary term B90..B96 (power of X = index).
inline constexpr double kB9[7] = {1.936587558E+02,  -1.388522425E+03, 4.126607219E+03,
                                  -6.508211677E+03, 5.745984054E+03,  -2.693088365E+03,
                                  5.235718623E+02};

inline constexpr double kb = 7.633333333E-01;   // in X = exp(b (1 - theta))
inline constexpr double kI1 = 4.260321148E+00;  // ideal-gas term

// Saturation line (K-function): k1..k9 at index 1..9.
inline constexpr double kk[10] = {0.0,
                                  -7.691234564E+00,
                                  -2.608023696E+01,
                                  -1.681706546E+02,
                                  6.423285504E+01,
                                  -1.189646225E+02,
                                  4.167117320E+00,
                                  2.097506760E+01,
                                  1.000000000E+09,
                                  6.000000000E+00};

// Boundary L between subregions 2 and 3.
inline constexpr double kL0 = 15.74373327;
inline constexpr double kL1 = -34.17061978;
inline constexpr double kL2 = 19.31380707;

}  // namespace ventaro::ifc67
