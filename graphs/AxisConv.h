#pragma once

#include <cstdint>

// Maps points of a source rectangle onto a destination that may be slanted, an affine map in
// single precision. A plain record: its owner zero-fills it, and each configuring call leaves
// one of the two cross terms as it was.
struct AxisConv
{
    float m0; // source x span
    float m1; // source x origin
    float m2; // source y span
    float m3; // source y origin
    float m4; // destination x per unit of source x
    float m5; // destination x origin
    float m6; // destination y per unit of source y
    float m7; // destination y origin
    float m8; // destination y per unit of source x
    float m9; // destination x per unit of source y

    // (a1, a2)-(a3, a4) is the source rectangle. The source x axis runs along the destination
    // line from (a5, a6) to (a7, a8); one unit of source y moves a9 in destination y.
    void SetAxisY(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                  int32_t a7, int32_t a8, int32_t a9);
    void SetAxisY(float a1, float a2, float a3, float a4, float a5, float a6, float a7, float a8,
                  float a9);
    // The source y axis runs along the destination line from (a5, a6) to (a7, a8); one unit of
    // source x moves a9 in destination x.
    void SetAxisX(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                  int32_t a7, int32_t a8, int32_t a9);
    void SetAxisX(float a1, float a2, float a3, float a4, float a5, float a6, float a7, float a8,
                  float a9);

    // Maps the point in place; the integer form truncates toward zero.
    void GetPoint(int32_t* x, int32_t* y) const;
    void GetPoint(float* x, float* y) const;
};
