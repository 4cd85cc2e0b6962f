#pragma once

/** True when JUCE's getXmlFromBinary can be given this state block without harm.

    JUCE parses whatever a host hands back, and its parser trusts the text. It
    - decodes the text unchecked (only JUCE's debug builds assert that it is valid UTF-8) and
      steps over a multi-byte character by its lead byte alone, so a character cut short at the
      end sends it reading past the text;
    - descends recursively into nested elements and into the entities a document type declares,
      so deep nesting or a self-referring entity exhausts the loading thread's stack;
    - loops for ever on a processing instruction followed by text inside an element;
    - steps past the end of the text after a hexadecimal character reference that the end cuts
      off, and parses the name of an unknown entity that begins with '<' as markup of its own.

    The saved document is one element after its declaration, so a block is refused when its
    text is not valid UTF-8, holds more than 64 '<', declares a document type, has a processing
    instruction anywhere but first, or has an '&' that begins neither one of XML's five predefined
    entities nor a complete character reference. A block that JUCE refuses by its header passes
    here and is refused there. The numbers in the parsed document are screened apart
    (SafeNumberText.h).
*/
bool canParseStateTextSafely (const void* data, int sizeInBytes);
