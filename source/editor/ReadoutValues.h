#pragma once

/** The numbers the two readouts show for the fader parameters' values (0 to 1), computed in
    single precision step by step as the readouts always have.
*/
namespace ReadoutValues
{
    /** The side width as a percentage, 0 to 200 (shown truncated to an integer). */
    float sideReadoutFor (float value);

    /** The output gain in dB, -6 to 6, floored to a tenth; anything but a normal number is 0. */
    float outputReadoutFor (float value);
}
