#pragma once

// One parameter run of a patch matrix's cells: span positions along the parameter axis, over
// channelCount channels of one element, indexesPerChannel parameters of each channel from
// firstIndex on.
struct MatrixCanvasElement
{
    int span = 0;
    int firstChannel = 0;
    int channelCount = 0;
    // Global element number; -1 when the address names none.
    int element = -1;
    int firstIndex = 0;
    int indexesPerChannel = 1;
};
