#version 120
// The globe's pieces: the map position, and how squarely the light falls on
// the surface (1 facing it, -1 facing away).

uniform mat4 worldViewProj;
uniform vec4 lightDirection; // towards the light, in the globe's own space

varying vec2 mapPosition;
varying float daylight;

void main()
{
    gl_Position = worldViewProj * gl_Vertex;
    mapPosition = gl_MultiTexCoord0.xy;
    daylight = dot(normalize(gl_Normal), normalize(lightDirection.xyz));
}
